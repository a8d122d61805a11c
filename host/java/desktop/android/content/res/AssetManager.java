package android.content.res;

/**
 * What a JVM host off the phone hands the library in place of the platform's asset manager, so
 * that the activity's signatures resolve. The phone build uses the platform's class instead.
 */
public final class AssetManager {}
