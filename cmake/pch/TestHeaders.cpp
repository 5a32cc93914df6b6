// The program that compiles the test programs' precompiled headers (see
// oxa_use_test_headers); it is never run.
int main() { return 0; }
