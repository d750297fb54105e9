#pragma once
// The sounds of play: a slide, the win and the time running out, as the
// attempt announces them.

namespace tessaly {

struct AttemptNews;

void PlayAttemptSounds(AttemptNews& news);

}  // namespace tessaly
