// The callback interface the backup library calls; the application implements it.
#pragma once

// Slots 0 and 1 are the destructor pair, slot 2 callBack; the library relies on this order.
class InotifyObj {
public:
    InotifyObj() = default;
    InotifyObj(const InotifyObj &) = delete;
    InotifyObj &operator=(const InotifyObj &) = delete;
    virtual ~InotifyObj() = default;

    // type: BackupNotifyType; answer kNotifyGoOn or kNotifyStop. Called on the caller's thread.
    virtual int callBack(int type, int a, int b, void *p) = 0;
};
