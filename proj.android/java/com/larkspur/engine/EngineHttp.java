package com.larkspur.engine;

import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.net.HttpURLConnection;
import java.net.Proxy;
import java.net.URL;
import java.net.URLConnection;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/**
 * One HTTP transfer of the game's HTTP client over the platform's own network stack
 * (HttpURLConnection), so the Android library needs no HTTP library of its own. The native
 * client calls {@link #start} on its worker thread, waits with {@link #await} (and
 * {@link #cancel}s when it shuts down or its total time-out passes), then reads the
 * result. Each transfer runs on a daemon thread of its own; nothing here calls back into
 * native code. Only http and https are fetched, redirects are not followed, and at most
 * {@code bodyLimit} bytes of the answer are read.
 */
public final class EngineHttp implements Runnable {
    private final String url;
    private final boolean post;
    private final byte[] requestBody;
    private final int connectMillis;
    private final int readMillis;
    private final int bodyLimit;
    private final CountDownLatch finished = new CountDownLatch(1);
    private volatile HttpURLConnection connection;
    private volatile boolean cancelled;

    // Written by the transfer's thread before `finished` counts down, read after.
    private int code;
    private boolean answered;
    private String error = "";
    private byte[] body = new byte[0];
    private boolean truncated;

    private EngineHttp(String url, boolean post, byte[] requestBody, int connectMillis, int readMillis, int bodyLimit) {
        this.url = url;
        this.post = post;
        this.requestBody = requestBody != null ? requestBody : new byte[0];
        this.connectMillis = Math.max(1, connectMillis);
        this.readMillis = Math.max(1, readMillis);
        this.bodyLimit = Math.max(0, bodyLimit);
    }

    /** Starts a transfer on a thread of its own and returns at once. */
    public static EngineHttp start(String url, boolean post, byte[] body, int connectMillis, int totalMillis, int bodyLimit) {
        EngineHttp transfer = new EngineHttp(url, post, body, connectMillis, totalMillis, bodyLimit);
        Thread thread = new Thread(transfer, "EngineHttp");
        thread.setDaemon(true);
        thread.start();
        return transfer;
    }

    /** Waits up to {@code millis} for the transfer to end; true once it has. */
    public boolean await(int millis) throws InterruptedException {
        return finished.await(Math.max(0, millis), TimeUnit.MILLISECONDS);
    }

    /** Ends the transfer: its connection is closed, whatever it is waiting for. */
    public void cancel() {
        cancelled = true;
        HttpURLConnection c = connection;
        if (c != null) c.disconnect();
    }

    /** The HTTP status; 0 when no answer arrived. */
    public int code() {
        return code;
    }

    /** An answer arrived (its body possibly cut at the limit). */
    public boolean answered() {
        return answered;
    }

    /** Why no answer arrived; "" when one did. */
    public String error() {
        return error;
    }

    public byte[] body() {
        return body;
    }

    /** The answer was longer than the limit and the rest was not read. */
    public boolean truncated() {
        return truncated;
    }

    @Override
    public void run() {
        try {
            fetch();
        } catch (Throwable t) {
            code = 0;
            answered = false;
            body = new byte[0];
            error = cancelled ? "cancelled" : describe(t);
        } finally {
            HttpURLConnection c = connection;
            if (c != null) c.disconnect();
            finished.countDown();
        }
    }

    private void fetch() throws IOException {
        URL target = new URL(url);
        String scheme = target.getProtocol();
        if (!scheme.equals("http") && !scheme.equals("https")) {
            error = "only http and https URLs are fetched, not " + scheme;
            return;
        }
        // Loopback requests never go through a proxy the device may have set.
        URLConnection opened = isLoopback(target.getHost()) ? target.openConnection(Proxy.NO_PROXY) : target.openConnection();
        if (!(opened instanceof HttpURLConnection)) {
            error = "not an HTTP connection";
            return;
        }
        HttpURLConnection c = (HttpURLConnection) opened;
        connection = c;
        if (cancelled) {
            error = "cancelled";
            return;
        }
        c.setInstanceFollowRedirects(false);
        c.setUseCaches(false);
        c.setConnectTimeout(connectMillis);
        c.setReadTimeout(readMillis);
        if (post) {
            c.setRequestMethod("POST");
            c.setDoOutput(true);
            c.setFixedLengthStreamingMode(requestBody.length);
            try (OutputStream out = c.getOutputStream()) {
                out.write(requestBody);
            }
        }
        int status = c.getResponseCode();
        if (status < 0) throw new IOException("the answer is not HTTP");
        InputStream in = status >= 400 ? c.getErrorStream() : c.getInputStream();
        ByteArrayOutputStream kept = new ByteArrayOutputStream();
        boolean cut = false;
        if (in != null) {
            try (InputStream stream = in) {
                byte[] buffer = new byte[16384];
                int n;
                while ((n = stream.read(buffer)) != -1) {
                    int room = bodyLimit - kept.size();
                    if (n > room) {
                        // Keep what fits and stop reading: an endless answer must not hold the transfer.
                        kept.write(buffer, 0, room);
                        cut = true;
                        break;
                    }
                    kept.write(buffer, 0, n);
                }
            }
        }
        // The stream ends quietly when the server closes before the announced length: that
        // answer is broken, not complete.
        long announced = c.getContentLengthLong();
        if (!cut && announced >= 0 && kept.size() < announced)
            throw new IOException("transfer closed with " + (announced - kept.size()) + " bytes remaining");
        code = status;
        body = kept.toByteArray();
        truncated = cut;
        answered = true;
    }

    private static boolean isLoopback(String host) {
        return host.equals("127.0.0.1") || host.equals("localhost") || host.equals("[::1]") || host.equals("::1");
    }

    private static String describe(Throwable t) {
        String message = t.getMessage();
        return t.getClass().getSimpleName() + (message != null ? ": " + message : "");
    }
}
