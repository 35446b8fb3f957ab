// Preloaded into the runner by no_connection_test.sh: writes one line to the file named by
// CONNECT_PROBE_LOG for every name lookup and every connection or datagram to a network
// address the process attempts, then lets the call go on as usual. Local (unix) sockets
// are not network traffic and are not written.
#define _GNU_SOURCE
#include <arpa/inet.h>
#include <dlfcn.h>
#include <netdb.h>
#include <netinet/in.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>

// Lets one thread at a time write to the log, so lines don't mix.
static pthread_mutex_t probe_lock = PTHREAD_MUTEX_INITIALIZER;

static void note(const char* what, const char* detail) {
    const char* path = getenv("CONNECT_PROBE_LOG");
    // With no log file named, nothing is written and the wrapped calls still go through.
    if (!path) return;
    pthread_mutex_lock(&probe_lock);
    // Append mode keeps earlier lines, and closing after each one gets it out of the buffer at
    // once, even if the process later ends abruptly.
    FILE* out = fopen(path, "a");
    if (out) {
        fprintf(out, "%s %s\n", what, detail ? detail : "");
        fclose(out);
    }
    pthread_mutex_unlock(&probe_lock);
}

static void note_address(const char* what, const struct sockaddr* address) {
    // Data sent on an already connected socket may carry no address.
    if (!address) return;
    // INET6_ADDRSTRLEN already counts the terminator; the 8 more leave room for a colon and a port
    // of up to five digits.
    char text[INET6_ADDRSTRLEN + 8] = "";
    if (address->sa_family == AF_INET) {
        const struct sockaddr_in* in = (const struct sockaddr_in*)address;
        inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
        snprintf(text + strlen(text), sizeof text - strlen(text), ":%u", ntohs(in->sin_port));
    } else if (address->sa_family == AF_INET6) {
        const struct sockaddr_in6* in6 = (const struct sockaddr_in6*)address;
        inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
        snprintf(text + strlen(text), sizeof text - strlen(text), ":%u", ntohs(in6->sin6_port));
    } else {
        return;
    }
    note(what, text);
}

int connect(int fd, const struct sockaddr* address, socklen_t length) {
    static int (*real)(int, const struct sockaddr*, socklen_t);
    // RTLD_NEXT finds the definition after this library's; calling connect by name would come
    // straight back here. The pointer is kept for later calls.
    if (!real) real = (int (*)(int, const struct sockaddr*, socklen_t))dlsym(RTLD_NEXT, "connect");
    // Written before the real call, so attempts that fail are recorded too.
    note_address("connect", address);
    return real(fd, address, length);
}

ssize_t sendto(int fd, const void* data, size_t size, int flags, const struct sockaddr* address, socklen_t length) {
    static ssize_t (*real)(int, const void*, size_t, int, const struct sockaddr*, socklen_t);
    if (!real) real = (ssize_t (*)(int, const void*, size_t, int, const struct sockaddr*, socklen_t))dlsym(RTLD_NEXT, "sendto");
    note_address("sendto", address);
    return real(fd, data, size, flags, address, length);
}

int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints, struct addrinfo** result) {
    static int (*real)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    if (!real)
        real = (int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**))dlsym(RTLD_NEXT, "getaddrinfo");
    // node may be null when only a service is asked for; the line then has no name after the word.
    note("lookup", node);
    return real(node, service, hints, result);
}
