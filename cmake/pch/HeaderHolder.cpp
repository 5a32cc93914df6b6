// The program that compiles a precompiled header shared by the test or the
// benchmark programs (see oxa_reuse_headers); it is never run.
int main() { return 0; }
