// Exports a C entry point that ignores its argument and returns -1.
extern "C" __attribute__((visibility("default"))) int InitKsSalvaneLib(void **)
{
    return -1;
}
