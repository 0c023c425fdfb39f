/* The ICMP echo operations, with C linkage, as loaded by name by both programs. */
#ifndef ICMPAPI_H
#define ICMPAPI_H

#include <stdint.h>
#include <sys/socket.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void *HANDLE;
typedef uint32_t IPAddr; /* IPv4 address in network byte order */

#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)

/* Fixed-size records: offsets instead of pointers keep them at 8 and 28 bytes
   on every architecture, so "request size + 28" always holds a reply. */
typedef struct IP_OPTION_INFORMATION {
    uint8_t Ttl;
    uint8_t Tos;
    uint8_t Flags;
    uint8_t OptionsSize;
    uint32_t OptionsData; /* offset from the reply buffer's start; 0 when none */
} IP_OPTION_INFORMATION;

typedef struct ICMP_ECHO_REPLY {
    IPAddr Address;         /* who answered: the destination, or a router's error */
    uint32_t Status;        /* IP_SUCCESS or one of the IP_ codes below */
    uint32_t RoundTripTime; /* milliseconds */
    uint16_t DataSize;      /* bytes of echoed data */
    uint16_t Reserved;
    uint32_t Data;                 /* offset of the echoed data from the reply buffer's start */
    IP_OPTION_INFORMATION Options; /* Options.Ttl is the reply's TTL */
} ICMP_ECHO_REPLY;

/* The reply of the address-taking entry: the answering address as a socket
   address of its family, and the round-trip time in microseconds. */
typedef struct ICMP_ECHO_REPLY_EX {
    struct sockaddr_storage Address;
    uint32_t Status;
    uint32_t RoundTripTimeUs;
    uint16_t DataSize;
    uint8_t Ttl; /* TTL, or the IPv6 hop limit */
    uint8_t Tos;
    uint32_t Data; /* offset of the echoed data from the reply buffer's start */
} ICMP_ECHO_REPLY_EX;

enum {
    IP_SUCCESS = 0,
    IP_DEST_NET_UNREACHABLE = 11002,
    IP_DEST_HOST_UNREACHABLE = 11003,
    IP_DEST_PROT_UNREACHABLE = 11004,
    IP_DEST_PORT_UNREACHABLE = 11005,
    IP_PACKET_TOO_BIG = 11009,
    IP_REQ_TIMED_OUT = 11010,
    IP_TTL_EXPIRED_TRANSIT = 11013,
    IP_PARAM_PROBLEM = 11015,
    IP_SOURCE_QUENCH = 11016,
    IP_GENERAL_FAILURE = 11050
};

/* INVALID_HANDLE_VALUE when no ICMP socket of either kind can be opened. */
HANDLE IcmpCreateFile(void);
/* Non-zero on success. */
int IcmpCloseHandle(HANDLE icmpHandle);
/* Sends one echo request and waits up to timeoutMs for its answer. Returns the
   number of replies (0 or 1); the first record of replyBuffer describes it.
   On 0, errno tells why (ETIMEDOUT when nothing answered, with the status
   IP_REQ_TIMED_OUT; any other status means the request could not be sent). */
uint32_t IcmpSendEcho(HANDLE icmpHandle, IPAddr destination, const void *requestData, uint16_t requestSize,
                      const IP_OPTION_INFORMATION *requestOptions, void *replyBuffer, uint32_t replySize,
                      uint32_t timeoutMs);

/* The same for a destination given as a socket address (its port is
   ignored), IPv4 or IPv6 (ICMPv6; TTL means the hop limit, Tos the traffic
   class); the reply buffer starts with an ICMP_ECHO_REPLY_EX. Other families
   fail with EAFNOSUPPORT. */
uint32_t IcmpSendEchoTo(HANDLE icmpHandle, const struct sockaddr *destination, uint32_t destinationSize,
                        const void *requestData, uint16_t requestSize, const IP_OPTION_INFORMATION *requestOptions,
                        void *replyBuffer, uint32_t replySize, uint32_t timeoutMs);

/* Echoes without waiting, for sweeps: IcmpPostEcho sends one request (IPv4
   or IPv6, as IcmpSendEchoTo) and returns at once, non-zero with the request's
   number in *sequence, or 0 with errno set when it could not be sent.
   IcmpNextEcho then waits up to waitMs for the end of any posted request of
   the handle: 1, with *sequence and the reply record (an ICMP_ECHO_REPLY_EX)
   of its answer, or with the status IP_REQ_TIMED_OUT once timeoutMs from its
   send have passed without one; 0 with errno ETIMEDOUT when none ended in
   waitMs, or ENOENT when none is outstanding. Every posted request ends
   exactly once. While requests are outstanding, IcmpSendEcho and
   IcmpSendEchoTo on the same handle fail with EBUSY. */
int IcmpPostEcho(HANDLE icmpHandle, const struct sockaddr *destination, uint32_t destinationSize,
                 const void *requestData, uint16_t requestSize, const IP_OPTION_INFORMATION *requestOptions,
                 uint32_t timeoutMs, uint16_t *sequence);
uint32_t IcmpNextEcho(HANDLE icmpHandle, void *replyBuffer, uint32_t replySize, uint32_t waitMs, uint16_t *sequence);

typedef HANDLE (*IcmpCreateFileFn)(void);
typedef int (*IcmpCloseHandleFn)(HANDLE);
typedef uint32_t (*IcmpSendEchoFn)(HANDLE, IPAddr, const void *, uint16_t, const IP_OPTION_INFORMATION *, void *,
                                   uint32_t, uint32_t);
typedef uint32_t (*IcmpSendEchoToFn)(HANDLE, const struct sockaddr *, uint32_t, const void *, uint16_t,
                                     const IP_OPTION_INFORMATION *, void *, uint32_t, uint32_t);
typedef int (*IcmpPostEchoFn)(HANDLE, const struct sockaddr *, uint32_t, const void *, uint16_t,
                              const IP_OPTION_INFORMATION *, uint32_t, uint16_t *);
typedef uint32_t (*IcmpNextEchoFn)(HANDLE, void *, uint32_t, uint32_t, uint16_t *);

#ifdef __cplusplus
}
#endif

#endif
