// The game's entry point; the command line lives in app/CommandLine.
int main() { return 0; }
