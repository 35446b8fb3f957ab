package com.larkspur.hostfixture;

import java.util.ArrayList;
import java.util.List;

/** Every call the game makes into the fixture host, in order, with its arguments and thread. */
public final class HostLog {
    /** One call into the host. */
    public static final class Call {
        public final String classPath;
        public final String method;
        public final String signature;
        public final List<String> args;
        public final String thread;

        Call(String classPath, String method, String signature, List<String> args, String thread) {
            this.classPath = classPath;
            this.method = method;
            this.signature = signature;
            this.args = args;
            this.thread = thread;
        }

        /** The line the desktop runner's --host-trace prints for the same call. */
        public String traceLine() {
            StringBuilder line = new StringBuilder("host call: ").append(classPath).append('.').append(method)
                    .append(signature).append(" (");
            for (int i = 0; i < args.size(); i++) {
                if (i > 0) line.append(", ");
                line.append(quoted(args.get(i)));
            }
            return line.append(')').toString();
        }

        @Override
        public String toString() {
            return method + args + " on " + thread;
        }
    }

    private static final List<Call> calls = new ArrayList<>();

    /** The language the host reports for the device. */
    public static volatile String language = "en";

    private HostLog() {}

    public static synchronized void record(String classPath, String method, String signature, String... args) {
        calls.add(new Call(classPath, method, signature, List.of(args), Thread.currentThread().getName()));
    }

    public static synchronized List<Call> calls() {
        return new ArrayList<>(calls);
    }

    public static synchronized List<Call> callsTo(String method) {
        List<Call> out = new ArrayList<>();
        for (Call c : calls) {
            if (c.method.equals(method)) out.add(c);
        }
        return out;
    }

    public static synchronized void clear() {
        calls.clear();
    }

    /** A text the way the engine's trace writes it: in double quotes, with escapes. */
    static String quoted(String text) {
        StringBuilder out = new StringBuilder("\"");
        for (char c : text.toCharArray()) {
            switch (c) {
                case '"': out.append("\\\""); break;
                case '\\': out.append("\\\\"); break;
                case '\n': out.append("\\n"); break;
                case '\r': out.append("\\r"); break;
                case '\t': out.append("\\t"); break;
                default:
                    if (c < 0x20 || c == 0x7f) out.append(String.format("\\x%02x", (int) c));
                    else out.append(c);
            }
        }
        return out.append('"').toString();
    }
}
