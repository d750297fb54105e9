#pragma once
// The last touches before a sound is written: centring, soft edges and level.

#include "Signal.h"

namespace tessaly::sounds {

// Shifts the sound so that it averages to zero: no DC offset to thump when playback starts.
void removeDc(Signal& sound);

// Raised-cosine fades over the first and last moments, so the sound starts and stops
// without a click, with any DC offset taken out at the same time: the offset removed is
// shaped by the same fades, so the sound both averages to zero and ends on silence.
void fadeEdgesAndCentre(Signal& sound, double fadeInSeconds, double fadeOutSeconds);

// The largest absolute sample.
float peakOf(const Signal& sound);

// Root-mean-square level over both channels.
double rmsOf(const StereoSignal& sound);

// Scales the sound so its loudest sample sits at `peakDecibels` below full scale
// (a silent sound is left alone).
void scaleToPeak(Signal& sound, double peakDecibels);

// Scales the music towards an average loudness of `rmsDecibels`, but never so far that a
// sample would pass `ceilingDecibels`.
void scaleToLoudness(StereoSignal& sound, double rmsDecibels, double ceilingDecibels);

}  // namespace tessaly::sounds
