package com.tessel.game.billing;

import java.util.ArrayList;
import java.util.List;

/**
 * The billing helper of a JVM host. There is no billing service here: each purchase request is
 * remembered, and whoever drives the host decides whether to report it completed.
 */
public final class PurchaseHelper {
    private static final List<String> requests = new ArrayList<>();

    private PurchaseHelper() {}

    public static synchronized void purchaseItem(String productId) {
        requests.add(productId);
    }

    /** The product ids asked for since the last call, oldest first. */
    public static synchronized String[] takePurchaseRequests() {
        String[] taken = requests.toArray(new String[0]);
        requests.clear();
        return taken;
    }
}
