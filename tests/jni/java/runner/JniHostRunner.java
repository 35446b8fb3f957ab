import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;
import java.util.Arrays;

/**
 * Starts the fixture host app: its classes (given folder) come from a class loader of their
 * own, as an Android app's classes do, so the system class loader cannot see them.
 * Usage: JniHostRunner FIXTURE_CLASSES SCENARIO [ARGS...]
 */
public final class JniHostRunner {
    public static void main(String[] args) throws Exception {
        if (args.length < 2) {
            System.err.println("usage: JniHostRunner FIXTURE_CLASSES SCENARIO [ARGS...]");
            System.exit(2);
        }
        URL classes = Path.of(args[0]).toUri().toURL();
        ClassLoader app = new URLClassLoader("host-app", new URL[] {classes}, ClassLoader.getPlatformClassLoader());
        Class<?> test = Class.forName("com.larkspur.hostfixture.HostTest", true, app);
        Method run = test.getMethod("run", String[].class);
        int failures = (Integer) run.invoke(null, (Object) Arrays.copyOfRange(args, 1, args.length));
        System.out.println(failures == 0 ? "JVM host test passed" : "JVM host test: " + failures + " failure(s)");
        System.exit(failures == 0 ? 0 : 1);
    }
}
