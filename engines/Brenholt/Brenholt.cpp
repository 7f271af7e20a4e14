extern "C" __attribute__((visibility("default"))) void *GetiPhoneLibInterface()
{
    return nullptr;
}
