// What the sanitizers need from every test program. Compiled into each test program itself:
// they look these up in the program, not in a library.
#if defined(__SANITIZE_ADDRESS__)
// Qt's libraries are built without frame pointers: a leak's allocation stack is unwound the
// slow way, or it ends in Qt and neither names our caller nor can be told apart by one.
// The leak checker's record of dynamically loaded thread-local blocks (Qt's media plugin has
// some) goes wrong on this C library and ends the check with a crash of its own; those blocks
// are left out of the roots it scans.
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0:intercept_tls_get_addr=0";
}
#endif

#if defined(__SANITIZE_THREAD__)
#include <dlfcn.h>
#include <sched.h>

#include <cstdarg>

// Pages start the bundle's helpers with QProcess, which forks a threaded process and execs at
// once; the thread checker would otherwise end the test at its next thread start.
extern "C" const char *__tsan_default_options()
{
    return "die_after_fork=0";
}

// QProcess starts its child with vfork semantics: the child shares the parent's memory and
// thread-local storage, so the checker's state of the starting thread is left as the child
// changed it before its exec, and that thread's locks and atomics go unseen from then on.
// The child gets a copy of its own instead, as a plain fork does.
extern "C" int clone(int (*fn)(void *), void *stack, int flags, void *arg, ...)
{
    va_list rest;
    va_start(rest, arg);
    pid_t *parentTid = va_arg(rest, pid_t *);
    void *tls = va_arg(rest, void *);
    pid_t *childTid = va_arg(rest, pid_t *);
    va_end(rest);
    using Clone = int (*)(int (*)(void *), void *, int, void *, ...);
    static const auto next = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
    if ((flags & CLONE_VM) && (flags & CLONE_VFORK))
        flags &= ~(CLONE_VM | CLONE_VFORK);
    return next(fn, stack, flags, arg, parentTid, tls, childTid);
}
#endif
