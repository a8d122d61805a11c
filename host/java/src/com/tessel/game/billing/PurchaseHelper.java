package com.tessel.game.billing;

import com.tessel.game.korvalo.Korvalo;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The billing helper of a JVM host. There is no billing service here: its catalogue is whatever
 * prices whoever drives the host sets, and each purchase ends with the outcome it was told to give.
 * Like a real service it only sells the products the game lists, and it reports a purchase to the
 * game through the activity's native methods, once, and only when it has gone through.
 */
public final class PurchaseHelper {
    /** How the player's next purchases end. */
    public enum Outcome {
        SUCCESS,
        CANCEL
    }

    private static final List<String> requests = new ArrayList<>();
    private static final Map<String, String> prices = new LinkedHashMap<>();
    private static Outcome outcome = Outcome.CANCEL;
    private static boolean serviceAvailable = true;

    private PurchaseHelper() {}

    /** "SUCCESS" or "CANCEL", for hosts that drive this class by name. */
    public static synchronized void setOutcome(String name) {
        outcome = Outcome.valueOf(name);
    }

    public static synchronized void setServiceAvailable(boolean available) {
        serviceAvailable = available;
    }

    /** The localized price the service knows for a product; null removes it. */
    public static synchronized void setPrice(String productId, String price) {
        if (price == null) {
            prices.remove(productId);
        } else {
            prices.put(productId, price);
        }
    }

    /**
     * The inventory query of the billing service: the game's products are asked for, and each one
     * the service has a price for is reported; an unavailable service reports failure and no price.
     */
    public static synchronized void queryInventory() {
        String[] products = Korvalo.nativeGetSkuList();
        Korvalo.nativeQueryInventoryStarted();
        if (serviceAvailable) {
            for (String product : products) {
                String price = prices.get(product);
                if (price != null) Korvalo.nativeSetSkuPrice(product, price);
            }
        }
        Korvalo.nativeQueryInventoryFinished(serviceAvailable);
    }

    public static synchronized void purchaseItem(String productId) {
        purchase(productId);
    }

    /** The payload is the game's own; a service hands it back with the purchase, the game never asks. */
    public static synchronized void purchaseItem(String productId, String developerPayload) {
        purchase(productId);
    }

    /** The product ids asked for since the last call, oldest first. */
    public static synchronized String[] takePurchaseRequests() {
        String[] taken = requests.toArray(new String[0]);
        requests.clear();
        return taken;
    }

    private static void purchase(String productId) {
        requests.add(productId);
        if (outcome == Outcome.SUCCESS && serviceAvailable && isSold(productId)) {
            Korvalo.nativeOnBuy(productId);
        }
    }

    private static boolean isSold(String productId) {
        return Arrays.asList(Korvalo.nativeGetSkuList()).contains(productId);
    }
}
