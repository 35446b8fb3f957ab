#pragma once
// net: plain HTTP requests sent in the background. `HttpClient` runs every transfer on one
// worker thread over libcurl, with bounded connect and total time-outs and a cap on the body
// it keeps, and hands each finished request back on the main thread, where its callback runs
// and its target (kept alive until then) is let go. It depends on base only: the main-thread
// hand-over is a function the game wires to its frame loop, so the module never knows about
// the director or nodes. It must never call a response callback, or touch a reference count,
// on the worker thread. Back-end: libcurl (CurlTransfer.cpp is the only file that sees it);
// tests talk to a loopback server of their own.

#include "net/HttpClient.h"
#include "net/HttpRequest.h"
#include "net/HttpResponse.h"
