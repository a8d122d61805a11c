package android.content.res;

/** Stand-in for the platform's asset manager class, so that the host's method signature resolves. */
public final class AssetManager {}
