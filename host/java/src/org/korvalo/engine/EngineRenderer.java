package org.korvalo.engine;

/**
 * The engine's side of a Java host's GL surface. A host calls init on its rendering thread every
 * time the surface is created (the library tells a first creation from a later one) and render once
 * per frame there; the input and lifecycle events may come from any thread, and reach the game on
 * the rendering thread before the next frame. Touch points are surface pixels with the origin at
 * the top left.
 */
public final class EngineRenderer {
    static {
        System.loadLibrary("korvalo");
    }

    public static final int KEYCODE_BACK = 4;
    public static final int KEYCODE_MENU = 82;

    private EngineRenderer() {}

    public static native void nativeInit(int width, int height);

    public static native void nativeRender();

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

    /** True when the library handled the key. */
    public static native boolean nativeKeyDown(int keyCode);

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    /** In units of gravity; the timestamp in nanoseconds. */
    public static native void nativeAccelerometer(float x, float y, float z, long timestamp);
}
