// Compiles the shared precompiled header once; every target reuses it.
// The executable host needs an entry point; the library host never links it.
int main() { return 0; }
