/*
 * Passes requests between the main thread and one worker. send queues a job, run turns it into a
 * finished entry, and deliverFinished takes those entries back for their callbacks. The two lists
 * are shared under m_mutex, while reference counts stay with the main thread. Shutdown joins the
 * worker before the lists are cleared.
 */
#include "net/HttpClient.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "base/Log.h"
#include "net/HttpDelivery.h"
#include "net/HttpRequest.h"

namespace eng {
namespace {

HttpClient* g_shared = nullptr;

}  // namespace

HttpClient* HttpClient::getInstance() {
    if (!g_shared) {
        g_shared = new HttpClient();
        // A program that ends without destroyInstance() must not leave the worker inside
        // libcurl while the process tears its libraries down.
        static const bool registered = std::atexit([] {
            if (g_shared) g_shared->stopWorker();
        }) == 0;
        (void)registered;
    }
    return g_shared;
}

void HttpClient::destroyInstance() {
    HttpClient* client = std::exchange(g_shared, nullptr);
    delete client;
}

HttpClient::HttpClient() : m_link(std::make_shared<PollLink>()) {
    m_link->client = this;
    net::initTransfers();
}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::send(HttpRequest* request) {
    if (!request) return;
    if (m_shutDown) {
        log("HttpClient: shut down, not sending %s", request->getUrl().c_str());
        return;
    }
    request->retain();
    ++m_outstanding;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The order is copied here, so the worker carries the request pointer along but never
        // reads through it.
        m_pending.push_back(Job{request, orderFor(request)});
    }
    m_wake.notify_one();
    // Started by the first send. The job is already queued, so the new worker finds it without
    // needing the notify above.
    if (!m_worker.joinable()) m_worker = std::thread([this] { run(); });
    schedulePoll();
}

void HttpClient::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_pending.empty(); });
            // Stopping wins over waiting jobs; they stay in m_pending for dropUndelivered.
            if (m_stopping) return;
            job = std::move(m_pending.front());
            m_pending.pop_front();
        }
        // Runs unlocked, so send and deliverFinished never wait for the network.
        net::TransferResult result = net::performTransfer(job.order, m_cancel);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_finished.push_back(Finished{job.request, std::move(result), job.order.bodyLimit});
    }
}

void HttpClient::deliverFinished() {
    std::list<Finished> finished;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Emptied by swap so callbacks run with the mutex free; one that calls send would
        // otherwise deadlock.
        finished.swap(m_finished);
    }
    deliver(finished);
}

void HttpClient::stopWorker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    // m_stopping ends the loop between jobs; m_cancel makes the progress callback abort a running
    // transfer.
    m_cancel = true;
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void HttpClient::shutdown() {
    if (m_shutDown) return;
    m_shutDown = true;
    m_link->client = nullptr;
    stopWorker();
    dropUndelivered();
}

}  // namespace eng
