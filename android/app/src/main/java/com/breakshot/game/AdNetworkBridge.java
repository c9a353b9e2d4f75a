package com.breakshot.game;

import android.app.Activity;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;

/**
 * Where an ad network's Android SDK plugs in behind the game's two advertising services
 * (platform::AndroidAdNetworks on the native side calls the static methods below through JNI,
 * always from the game's thread). A network is an adapter class implementing {@link Network},
 * named by the build setting {@code breakshot.adNetwork} (and {@code breakshot.secondAdNetwork});
 * the app carries it together with the network's SDK. Without one the game keeps its house
 * advertisements, as on the desktop.
 *
 * Every call reaches the adapter on the UI thread, where SDKs want them; what the game reads back
 * (whether an advertisement has loaded, whether a location has one cached) the adapter answers
 * from any thread, from what the SDK's listeners last told it.
 */
public final class AdNetworkBridge {
    /** What an SDK's adapter implements. Handles are the bridge's; the adapter keys its ads by them. */
    public interface Network {
        void attach(Activity activity);
        void initialize(String appId);
        void setPauseOnBackground(boolean pause);
        void createInterstitial(int handle, String unitId);
        void createBanner(int handle, String unitId, int width, int height, boolean top);
        /** The request as named fields: testDevice, keyword, childDirected, gender, birthday, extra.NAME. */
        void load(int handle, String[] keys, String[] values);
        /** Called from the game's thread. */
        boolean isLoaded(int handle);
        void show(int handle);
        void hide(int handle);
        void destroy(int handle);
        void cache(String location);
        /** Called from the game's thread. */
        boolean hasCached(String location);
        void showCached(String location);
    }

    private static final List<Network> networks = new ArrayList<>();
    private static final AtomicInteger nextHandle = new AtomicInteger();
    private static Activity activity;

    private AdNetworkBridge() {}

    /** The activity the adapters show their advertisements over; set before the game starts. */
    public static synchronized void attach(Activity owner) {
        activity = owner;
        for (Network network : networks) network.attach(owner);
    }

    /** The network whose adapter class is named, or -1 when the app does not carry it. */
    public static synchronized int open(String className) {
        try {
            Network network = Class.forName(className).asSubclass(Network.class)
                    .getDeclaredConstructor().newInstance();
            if (activity != null) network.attach(activity);
            networks.add(network);
            return networks.size() - 1;
        } catch (ReflectiveOperationException | ClassCastException | LinkageError e) {
            return -1;
        }
    }

    public static void initialize(int network, String appId) {
        onUi(network, n -> n.initialize(appId));
    }

    public static void setPauseOnBackground(int network, boolean pause) {
        onUi(network, n -> n.setPauseOnBackground(pause));
    }

    public static int createInterstitial(int network, String unitId) {
        final int handle = nextHandle.getAndIncrement();
        onUi(network, n -> n.createInterstitial(handle, unitId));
        return handle;
    }

    public static int createBanner(int network, String unitId, int width, int height, boolean top) {
        final int handle = nextHandle.getAndIncrement();
        onUi(network, n -> n.createBanner(handle, unitId, width, height, top));
        return handle;
    }

    public static void load(int network, int handle, String[] keys, String[] values) {
        onUi(network, n -> n.load(handle, keys, values));
    }

    public static boolean isLoaded(int network, int handle) {
        Network n = get(network);
        return n != null && n.isLoaded(handle);
    }

    public static void show(int network, int handle) {
        onUi(network, n -> n.show(handle));
    }

    public static void hide(int network, int handle) {
        onUi(network, n -> n.hide(handle));
    }

    public static void destroy(int network, int handle) {
        onUi(network, n -> n.destroy(handle));
    }

    public static void cache(int network, String location) {
        onUi(network, n -> n.cache(location));
    }

    public static boolean hasCached(int network, String location) {
        Network n = get(network);
        return n != null && n.hasCached(location);
    }

    public static void showCached(int network, String location) {
        onUi(network, n -> n.showCached(location));
    }

    private interface Call {
        void on(Network network);
    }

    private static synchronized Network get(int network) {
        return network >= 0 && network < networks.size() ? networks.get(network) : null;
    }

    private static void onUi(int network, Call call) {
        final Network n = get(network);
        final Activity owner;
        synchronized (AdNetworkBridge.class) {
            owner = activity;
        }
        if (n == null || owner == null) return;
        owner.runOnUiThread(() -> call.on(n));
    }
}
