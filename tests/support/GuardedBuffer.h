#pragma once
// Memory whose end touches a no-access page, so that a read or write even one
// byte past the bytes handed out faults at once instead of passing unseen.
#include <cstddef>

namespace testsupport {

class GuardedBuffer
{
public:
    explicit GuardedBuffer(size_t capacity);
    ~GuardedBuffer();
    GuardedBuffer(const GuardedBuffer&) = delete;
    GuardedBuffer& operator=(const GuardedBuffer&) = delete;

    // The last n bytes before the guard page (n <= capacity).
    unsigned char* Tail(size_t n) { return m_end - n; }
    // The last n bytes, holding a copy of data.
    unsigned char* Place(const void* data, size_t n);

private:
    void* m_base = nullptr;
    unsigned char* m_end = nullptr;
};

} // namespace testsupport
