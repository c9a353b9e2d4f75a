package com.breakshot.game;

import android.os.Build;
import android.os.Bundle;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;
import android.view.WindowManager;

import org.libsdl.app.SDLActivity;

/**
 * SDL's activity with what a phone game needs beside it: the game drawn under the display
 * cut-out, and the cut-out and rounded corners reported to the game as a safe area, which keeps
 * its buttons clear of them (platform::Window reads BREAKSHOT_SAFE_AREA each frame); and the ad
 * networks the build names, if any, handed to the game before it starts (AdNetworkBridge).
 */
public class BreakshotActivity extends SDLActivity {
    private static final String SAFE_AREA = "BREAKSHOT_SAFE_AREA";
    private static final String AD_NETWORK = "BREAKSHOT_AD_NETWORK";
    private static final String SECOND_AD_NETWORK = "BREAKSHOT_SECOND_AD_NETWORK";

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_ttf", "SDL2_mixer", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        // The game's thread starts once the surface is there, after this.
        AdNetworkBridge.attach(this);
        nativeSetenv(AD_NETWORK, getString(R.string.ad_network));
        nativeSetenv(SECOND_AD_NETWORK, getString(R.string.second_ad_network));
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
            WindowManager.LayoutParams params = getWindow().getAttributes();
            params.layoutInDisplayCutoutMode = WindowManager.LayoutParams.LAYOUT_IN_DISPLAY_CUTOUT_MODE_SHORT_EDGES;
            getWindow().setAttributes(params);
        }
        View content = getWindow().getDecorView();
        content.setOnApplyWindowInsetsListener((view, insets) -> {
            reportSafeArea(insets);
            return view.onApplyWindowInsets(insets);
        });
    }

    // SDL's window is measured in the display's pixels on Android, as the insets are.
    private static void reportSafeArea(WindowInsets insets) {
        int left = 0, top = 0, right = 0, bottom = 0;
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
            DisplayCutout cutout = insets.getDisplayCutout();
            if (cutout != null) {
                left = cutout.getSafeInsetLeft();
                top = cutout.getSafeInsetTop();
                right = cutout.getSafeInsetRight();
                bottom = cutout.getSafeInsetBottom();
            }
        }
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.S) {
            left = Math.max(left, corner(insets, android.view.RoundedCorner.POSITION_TOP_LEFT));
            right = Math.max(right, corner(insets, android.view.RoundedCorner.POSITION_BOTTOM_RIGHT));
            bottom = Math.max(bottom, corner(insets, android.view.RoundedCorner.POSITION_BOTTOM_LEFT) / 2);
        }
        nativeSetenv(SAFE_AREA, left + "," + top + "," + right + "," + bottom);
    }

    // A rounded corner's radius, less the part that never reaches a button's edge (about 30 %).
    private static int corner(WindowInsets insets, int position) {
        android.view.RoundedCorner corner = insets.getRoundedCorner(position);
        return corner == null ? 0 : (int) (corner.getRadius() * 0.3f);
    }
}
