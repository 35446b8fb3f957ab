package com.larkspur.hostfixture;

import com.larkspur.engine.EngineRenderer;
import com.larkspur.jni.AndroidJNI;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashSet;
import java.util.List;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.regex.Pattern;

/**
 * The game library inside a real Java VM, driven the way the Android host drives it: a GL
 * thread creates the surface and draws the frames, host entries arrive from other threads.
 * Scenarios: "full", "no-showmore" (a main activity without "showMore" and "logScreenView"), "trace" (prints
 * the host calls in the desktop trace's form) and "leak-selfcheck" (leaks local
 * references on purpose, so the caller can see the VM's check fire).
 */
public final class HostTest {
    static final int WIDTH = 768;
    static final int HEIGHT = 1024;
    static final String MAIN_ACTIVITY = "com/pebblon/quillnest/quillberry";
    static final String ENGINE_ACTIVITY = "com/larkspur/engine/EngineActivity";
    static final String ENGINE_AUDIO = "com/larkspur/engine/EngineAudio";
    static final String GL_THREAD = "GLThread";
    static final int NATIVE_ROUNDS = 10000;

    private final ExecutorService gl = Executors.newSingleThreadExecutor(r -> new Thread(r, GL_THREAD));
    private final EngineRenderer renderer = new EngineRenderer();
    private final boolean hostHasShowMore;
    private int failures;
    private int frames;

    private HostTest(boolean hostHasShowMore) {
        this.hostHasShowMore = hostHasShowMore;
    }

    /** Runs one scenario; returns the number of failed checks. */
    public static int run(String[] args) {
        String scenario = args.length > 0 ? args[0] : "";
        String store = args.length > 1 ? args[1] : null;
        HostTest test = new HostTest(!scenario.equals("no-showmore"));
        try {
            switch (scenario) {
                case "full": test.full(store); break;
                case "no-showmore": test.withoutShowMore(); break;
                case "playthrough": test.playthrough(); break;
                case "http": test.http(); break;
                case "trace": test.trace(); break;
                case "leak-selfcheck": Probe.leakLocalRefsOnNativeThread(64); break;
                default: test.check(false, "known scenario \"" + scenario + "\"");
            }
        } catch (Throwable t) {
            t.printStackTrace(System.out);
            test.check(false, "the scenario ran to its end (" + t + ")");
        } finally {
            test.gl.shutdownNow();
        }
        return test.failures;
    }

    // ---- scenarios ------------------------------------------------------------------------

    private void full(String store) throws Exception {
        launch(store);
        mainScreen();
        levelScreen();
        squeeze(store);
        adColonyEntries(store);
        pauseAndResume();
        surfaceAgain();
        nativeThread();
        strings();
        noBridgeComplaints();
        throwingHostMethod();
    }

    /** The bot plays every activity; the sound reaches the host from the GL thread. */
    private void playthrough() throws Exception {
        launch(null);
        int played = onGl(Probe::autoplay);
        check(played == 6, "the bot plays all six activities to their end inside the VM (" + played + ")");
        List<HostLog.Call> sound = new ArrayList<>();
        for (HostLog.Call c : HostLog.calls()) {
            if (c.classPath.equals(ENGINE_AUDIO)) sound.add(c);
        }
        check(sound.stream().allMatch(c -> c.thread.equals(GL_THREAD)), "every sound call comes from the GL thread");
        check(firstArgs("playBackgroundMusic").equals(List.of("MAIN SCREEN.mp3"))
                        && callsTo("playBackgroundMusic").get(0).args.get(1).equals("true"),
                "the title music is started once, looping " + callsTo("playBackgroundMusic"));
        List<HostLog.Call> effects = callsTo("playEffect");
        List<String> missing = new ArrayList<>();
        for (HostLog.Call c : effects) {
            if (!Files.isRegularFile(Path.of("Resources", c.args.get(0)))) missing.add(c.args.get(0));
        }
        check(effects.size() > 20 && missing.isEmpty(),
                effects.size() + " effects are handed to the host, each a sound file of the content " + missing);
        check(!callsTo("stopAllEffects").isEmpty(), "voice prompts stop the effects before they speak");
        check(callsTo("setEffectsVolume").stream().allMatch(c -> c.args.equals(List.of("1.0"))),
                "effects always play at volume 1.0 " + firstArgs("setEffectsVolume"));
        // The first volume is the engine's own, handed over with the back-end before launch.
        List<String> musicVolumes = firstArgs("setBackgroundMusicVolume");
        check(musicVolumes.size() > 2 && musicVolumes.get(0).equals("1.0")
                        && List.of("0.0", "0.2", "0.3").containsAll(musicVolumes.subList(1, musicVolumes.size())),
                "from the splash on, the music plays at 0.3, 0.2 or not at all " + musicVolumes);

        HostLog.clear();
        int answer = onGl(Probe::everySoundCall);
        List<String> order = new ArrayList<>();
        for (HostLog.Call c : HostLog.calls()) order.add(c.method + c.signature + c.args);
        List<String> expected = Arrays.asList(
                "preloadEffect(Ljava/lang/String;)V[Other button.mp3]",
                "playEffect(Ljava/lang/String;Z)I[Other button.mp3, true]",
                "pauseAllEffects()V[]",
                "resumeAllEffects()V[]",
                "stopEffect(I)V[" + (answer / 4) + "]",
                "stopAllEffects()V[]",
                "setEffectsVolume(F)V[0.5]",
                "pauseBackgroundMusic()V[]",
                "isBackgroundMusicPlaying()Z[]",
                "resumeBackgroundMusic()V[]",
                "isBackgroundMusicPlaying()Z[]",
                "setBackgroundMusicVolume(F)V[0.25]",
                "stopBackgroundMusic()V[]",
                "setEffectsVolume(F)V[1.0]");
        check(order.equals(expected), "every sound operation reaches the host with its arguments\n  " + order);
        check(answer / 4 > 0 && answer % 4 == 1, "the host's effect id and its playing flag come back (" + answer + ")");
        check(logged("main: HostAudio: an effect without a file name; nothing played"), "an effect without a name stays here");
        noBridgeComplaints();
    }

    /** The HTTP client's cases, its transfers over HttpURLConnection; then no transfer thread is left. */
    private void http() throws Exception {
        int status = NetTests.runAll("NetHttpClient.*");
        check(status == 0, "the HTTP client's cases pass with the Java transfer (gtest status " + status + ")");
        Thread.sleep(200);  // a cancelled transfer's thread ends once its socket is closed
        long left = Thread.getAllStackTraces().keySet().stream().filter(t -> t.getName().equals("EngineHttp")).count();
        check(left == 0, "no transfer thread outlives its transfer (" + left + " left)");
    }

    private void withoutShowMore() throws Exception {
        launch(null);
        mainScreen();
        levelScreen();
        noBridgeComplaints();
    }

    /** The same session as the desktop runner's in the trace test: launch, main screen, play at frame 400. */
    private void trace() throws Exception {
        launch(null);
        frames(400 - frames);
        tap(380, 315);
        frames(500 - frames);
        for (HostLog.Call call : HostLog.calls()) {
            if (!isEngineCall(call)) System.out.println("jvm host: " + call.traceLine());
        }
    }

    // ---- steps ----------------------------------------------------------------------------

    private void launch(String store) throws Exception {
        onGl(() -> {
            Probe.install();
            if (!Probe.makeGlContext(WIDTH, HEIGHT)) throw new IllegalStateException("no EGL context for the GL thread");
            if (store != null) EngineRenderer.nativeSetStoreFile(store);
            renderer.onSurfaceCreated(WIDTH, HEIGHT);
            return null;
        });
        check(firstArgs("call_multilang").equals(List.of("13")), "launch on an \"en\" device calls call_multilang with \"13\"");
        check(callsTo("call_multilang").get(0).thread.equals(GL_THREAD), "host calls come from the GL thread");
        check(!callsTo("getCurrentLanguage").isEmpty(), "the engine asks the host for the device language");
        check(onGl(() -> Probe.storeFloat("Scale_Ratio") == 1.0f && Probe.storeBool("Ad_Gravity_Bottom")),
                "launch stores Scale_Ratio 1.0 and Ad_Gravity_Bottom true");
        check(onGl(() -> Probe.foregroundPosts() == 0 && Probe.rendererResets() == 0),
                "the first surface launches without the foreground notification or a renderer reset");
        check(onGl(Probe::rendererName).equals("gles2"), "the library draws through GLES 2 in the host's context");
    }

    private void mainScreen() throws Exception {
        check(framesUntilLayer("Main_Screen", 400), "the splash gives way to the main screen");
        check(firstArgs("call_multilang").equals(List.of("13", "10")), "building the main screen calls call_multilang with \"10\"");
        check(callsTo("mainScreenTrue").size() == 1, "building the main screen calls mainScreenTrue");
        List<HostLog.Call> music = callsTo("playBackgroundMusic");
        check(music.size() == 1 && music.get(0).args.equals(List.of("MAIN SCREEN.mp3", "true"))
                        && music.get(0).thread.equals(GL_THREAD),
                "the splash has the host play the looping title music " + music);
        if (hostHasShowMore) {
            check(callsTo("showMore").size() == 1, "building the main screen calls showMore");
            List<HostLog.Call> views = callsTo("logScreenView");
            check(views.size() == 1 && views.get(0).args.equals(List.of("Main_Screen"))
                            && views.get(0).thread.equals(GL_THREAD),
                    "building the main screen hands \"Main_Screen\" to the host's logScreenView " + views);
        } else {
            check(callsTo("showMore").isEmpty(), "a host without showMore receives no showMore");
            check(callsTo("logScreenView").isEmpty(), "a host without logScreenView receives none");
        }
    }

    private void levelScreen() throws Exception {
        frames(240);
        check(drawsAPicture(), "the main screen is drawn into the host's surface");  // the main screen takes no touches for its first 3.5 s
        tap(380, 315);
        check(framesUntilLayer("Level_screen", 10), "the play button opens the level screen");
        List<HostLog.Call> ads = callsTo("showInterstitialAd");
        check(ads.size() == 1 && ads.get(0).classPath.equals(ENGINE_ACTIVITY) && ads.get(0).args.isEmpty(),
                "the level screen calls showInterstitialAd on the engine activity");
        check(callsTo("mainScreenFalse").size() == 1, "the level screen calls mainScreenFalse");
        check(callsTo("showMore").size() == (hostHasShowMore ? 2 : 0), "the level screen calls showMore where the host has it");
    }

    private void squeeze(String store) throws Exception {
        fromHostThread(() -> AndroidJNI.ScaleMyView("91"));
        check(onGl(() -> Probe.sceneTransform()[1] == 1.0f && Probe.storeFloat("Scale_Ratio") == 1.0f)
                        && !logged("Scale : 0.920000"),
                "ScaleMyView from a host thread leaves the scene alone until the next frame");
        frames(1);
        check(logged("main: Scale : 0.920000") && logged("main: 91 View Scale"), "the squeeze runs on the main thread");
        check(onGl(() -> Probe.storeFloat("Scale_Ratio")) == 0.92f, "the squeeze stores Scale_Ratio 0.92");
        float[] t = onGl(Probe::sceneTransform);
        check(t[2] == 0.5f && t[3] == 1.0f, "the squeeze keeps the top centre of the scene");
        frames(14);
        t = onGl(Probe::sceneTransform);
        check(t[1] > 0.93f && t[1] < 0.99f, "a quarter of a second in, the scene is on its way (scale y " + t[1] + ")");
        frames(20);
        t = onGl(Probe::sceneTransform);
        check(Math.abs(t[1] - 0.92f) < 1e-6f && t[0] == 1.0f, "after half a second the scene is at 0.92 (scale y " + t[1] + ")");
        check(storeFileHas(store, "\"Scale_Ratio\"\\s*:\\s*0\\.92\\b"), "Scale_Ratio 0.92 is flushed to the store file");

        fromHostThread(() -> AndroidJNI.ScaleMyView(null));
        frames(1);
        check(logged("main: ScaleMyView: the host sent no text; ignored") && onGl(Probe::sceneTransform)[1] == 0.92f,
                "a null squeeze text is logged and changes nothing");
    }

    private void adColonyEntries(String store) throws Exception {
        fromHostThread(AndroidJNI::isAdColonyAdAvailable);
        check(callsTo("showMessageBox").isEmpty(), "isAdColonyAdAvailable waits for the main thread");
        frames(1);
        List<HostLog.Call> boxes = callsTo("showMessageBox");
        check(boxes.size() == 1 && boxes.get(0).args.equals(List.of("AdColony ad Available", "AdColony ad Available"))
                        && boxes.get(0).thread.equals(GL_THREAD),
                "isAdColonyAdAvailable shows its message box from the main thread " + boxes);
        check(onGl(() -> Probe.storeBool("isAdColonyAdAvailable")), "isAdColonyAdAvailable stores true");
        check(storeFileHas(store, "\"isAdColonyAdAvailable\"\\s*:\\s*true"), "true is flushed to the store file");

        fromHostThread(AndroidJNI::AdColonyVideoShown);
        frames(1);
        boxes = callsTo("showMessageBox");
        check(boxes.size() == 2 && boxes.get(1).args.equals(List.of("AdColony Video Compelte", "AdColony Video Compelte")),
                "AdColonyVideoShown shows its message box " + boxes);
        check(onGl(() -> Probe.storeHas("isAdColonyAdAvailable") && !Probe.storeBool("isAdColonyAdAvailable")),
                "AdColonyVideoShown stores false");
        check(storeFileHas(store, "\"isAdColonyAdAvailable\"\\s*:\\s*false"), "false is flushed to the store file");
    }

    private void pauseAndResume() throws Exception {
        onGl(() -> {
            EngineRenderer.nativeOnPause();
            return null;
        });
        check(onGl(Probe::animationStopped), "pausing stops the director's animation");
        check(lastArg("setBackgroundMusicVolume").equals("0.0") && lastArg("setEffectsVolume").equals("0.0"),
                "pausing silences the music and the effects on the host");
        onGl(() -> {
            EngineRenderer.nativeOnResume();
            return null;
        });
        check(!onGl(Probe::animationStopped), "resuming starts it again");
        check(lastArg("setBackgroundMusicVolume").equals("0.3") && lastArg("setEffectsVolume").equals("1.0"),
                "resuming gives the music 0.3 and the effects 1.0");
    }

    private void surfaceAgain() throws Exception {
        int languageCalls = callsTo("call_multilang").size();
        frames(1);
        HashSet<Integer> before = sampledColours();
        check(drawsAPicture(), "the level screen is drawn before the surface is lost " + before);
        onGl(() -> {
            if (!Probe.loseGlContext()) throw new IllegalStateException("the EGL context could not be made anew");
            renderer.onSurfaceCreated(WIDTH, HEIGHT);
            return null;
        });
        check(onGl(() -> Probe.foregroundPosts() == 1 && Probe.rendererResets() == 1),
                "a second surface resets the renderer and posts event_come_to_foreground");
        check(callsTo("call_multilang").size() == languageCalls && onGl(Probe::runningLayer).equals("Level_screen"),
                "a second surface does not launch the game again");
        frames(1);
        HashSet<Integer> after = sampledColours();
        check(before != null && before.equals(after), "the level screen is drawn again in the new context, the same " + after);
    }

    private void nativeThread() throws Exception {
        check(!Probe.nativeThreadFindsClass(MAIN_ACTIVITY) && Probe.nativeThreadFindsClass("java/lang/String"),
                "FindClass on a native thread sees system classes only (the bridge needs the app's class loader)");
        HostLog.clear();
        int rounds = Probe.hostCallsFromNativeThread(NATIVE_ROUNDS);
        check(rounds == NATIVE_ROUNDS, NATIVE_ROUNDS + " rounds of host calls from a native thread all answer (" + rounds + ")");
        List<HostLog.Call> language = callsTo("call_multilang");
        check(language.size() == NATIVE_ROUNDS
                        && language.stream().allMatch(c -> c.args.equals(List.of("7")) && c.thread.equals("engine-native")),
                "every call_multilang of the native thread arrives with its text, on the attached thread");
        check(callsTo("showInterstitialAd").size() == NATIVE_ROUNDS && callsTo("getCurrentLanguage").size() == NATIVE_ROUNDS
                        && callsTo("showMore").size() == (hostHasShowMore ? NATIVE_ROUNDS : 0),
                "void, object and String methods are each called " + NATIVE_ROUNDS + " times"
                        + " (boolean and int ones answer in the count of good rounds)");
        boolean stillAttached = Thread.getAllStackTraces().keySet().stream().anyMatch(t -> t.getName().equals("engine-native"));
        check(!stillAttached, "the native thread is detached when it ends");
    }

    private void strings() {
        String text = "h\u00e9llo w\u00f6rld \ud83d\ude00 nul:\u0000 end";
        check(text.equals(Probe.roundTrip(text)), "accents, emoji and NUL survive the trip through the library");
        check(Probe.roundTrip("a\ud800b").equals("a\ufffdb"), "an unpaired surrogate becomes U+FFFD");
    }

    private void noBridgeComplaints() throws Exception {
        List<String> complaints = new ArrayList<>();
        for (String line : onGl(Probe::logLines)) {
            if (line.contains("JniHelper") || line.contains("JvmHostBridge") || line.contains("HostGlue")
                    || line.startsWith("other: ")) {
                complaints.add(line);
            }
        }
        check(complaints.isEmpty(), "no bridge errors and no log lines from other threads " + complaints);
        check(onGl(Probe::glErrors) == 0, "not one GL error over the session");
    }

    private void throwingHostMethod() throws Exception {
        check(onGl(Probe::callThrowingHostMethod), "a host method that throws gives nothing back, and the exception stays in the library");
        check(logged("main: JvmHostBridge: com/larkspur/hostfixture/Values.fail()V () threw a Java exception; ignored"),
                "the exception is logged");
    }

    // ---- helpers --------------------------------------------------------------------------

    private void check(boolean ok, String what) {
        System.out.println((ok ? "ok - " : "FAIL - ") + what);
        if (!ok) failures++;
    }

    private <T> T onGl(Callable<T> work) throws Exception {
        return gl.submit(work).get();
    }

    private void frames(int count) throws Exception {
        onGl(() -> {
            for (int i = 0; i < count; i++) renderer.onDrawFrame();
            return null;
        });
        frames += Math.max(count, 0);
    }

    private boolean framesUntilLayer(String layer, int limit) throws Exception {
        for (int i = 0; i < limit; i++) {
            if (onGl(Probe::runningLayer).equals(layer)) return true;
            frames(1);
        }
        return onGl(Probe::runningLayer).equals(layer);
    }

    /** A finger down for one frame at a design point, sent in surface pixels (y down). */
    private void tap(float x, float y) throws Exception {
        float px = x * WIDTH / 768f, py = (1024f - y) * HEIGHT / 1024f;
        onGl(() -> {
            EngineRenderer.nativeTouchesBegin(0, px, py);
            renderer.onDrawFrame();
            EngineRenderer.nativeTouchesEnd(0, px, py);
            return null;
        });
        frames++;
    }

    /** The last frame was drawn in several draw calls and shows more than a few colours. */
    private boolean drawsAPicture() throws Exception {
        HashSet<Integer> colours = sampledColours();
        return colours != null && colours.size() > 4;
    }

    /** Colours at a grid of points of the last frame; null unless it took several draw calls. */
    private HashSet<Integer> sampledColours() throws Exception {
        return onGl(() -> {
            HashSet<Integer> colours = new HashSet<>();
            for (int y = 64; y < 1024; y += 128) {
                for (int x = 48; x < 768; x += 96) colours.add(Probe.pixelAt(x, y));
            }
            return Probe.drawCalls() > 3 && !colours.contains(-1) ? colours : null;
        });
    }

    private static void fromHostThread(Runnable entry) throws InterruptedException {
        Thread host = new Thread(entry, "HostUIThread");
        host.start();
        host.join();
    }

    private static List<HostLog.Call> callsTo(String method) {
        return HostLog.callsTo(method);
    }

    private static List<String> firstArgs(String method) {
        List<String> out = new ArrayList<>();
        for (HostLog.Call c : callsTo(method)) out.add(c.args.isEmpty() ? "" : c.args.get(0));
        return out;
    }

    private static String lastArg(String method) {
        List<String> args = firstArgs(method);
        return args.isEmpty() ? "" : args.get(args.size() - 1);
    }

    private boolean logged(String line) throws Exception {
        for (String l : onGl(Probe::logLines)) {
            if (l.equals(line) || l.endsWith(": " + line)) return true;
        }
        return false;
    }

    private static boolean storeFileHas(String store, String regex) throws Exception {
        if (store == null) return false;
        return Pattern.compile(regex).matcher(Files.readString(Path.of(store))).find();
    }

    /** Calls the engine makes of its own accord, which the desktop stand-in never sees. */
    private static boolean isEngineCall(HostLog.Call call) {
        // The desktop plays its sound through SDL, not through the host.
        return call.classPath.equals(ENGINE_AUDIO) || call.classPath.equals(ENGINE_ACTIVITY)
                && (call.method.equals("getCurrentLanguage") || call.method.equals("showMessageBox"));
    }
}
