// A library that loads but offers neither engine entry point.
extern "C" __attribute__((visibility("default"))) int FakeEngineWithoutEntry()
{
    return 0;
}
