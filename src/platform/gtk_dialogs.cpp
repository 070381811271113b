// The configurator window and save-file dialog on GTK 3, placed with a
// fixed layout so every control sits where the game's design puts it.
#include "platform/gtk_dialogs.h"

#include <gtk/gtk.h>

#include <vector>

namespace {

bool gtkReady() {
  static int state = -1;  // -1 not tried, 0 failed, 1 ready
  if (state < 0) state = gtk_init_check(nullptr, nullptr) ? 1 : 0;
  return state == 1;
}

// Runs only the GTK events already queued, without waiting for new ones, so a window built or
// destroyed here reaches the screen even though no GTK main loop is running between calls.
void drainEvents() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

// The constructor builds and shows the window; run() then turns the event loop until finish() sets
// mDone. Every signal handler gets this object as user data, and the destructor destroys the
// window before the object goes away.
class GtkConfigurator final : public ConfiguratorDriver {
 public:
  explicit GtkConfigurator(const ConfiguratorForm& form) : mForm(form) {
    mWindow = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(mWindow), form.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(mWindow), form.width, form.height);
    gtk_window_set_resizable(GTK_WINDOW(mWindow), FALSE);
    gtk_window_move(GTK_WINDOW(mWindow), form.x, form.y);
    // onDelete returns TRUE, so GTK keeps the window; the click only ends run() as a cancel, and
    // the destructor removes the window.
    g_signal_connect(mWindow, "delete-event", G_CALLBACK(onDelete), this);

    GtkWidget* layout = gtk_fixed_new();
    gtk_widget_set_size_request(layout, form.width, form.height);
    gtk_container_add(GTK_CONTAINER(mWindow), layout);

    GSList* group = nullptr;
    for (std::size_t i = 0; i < form.modeLabels.size(); ++i) {
      // A hidden first member lets the group start with no mode checked.
      if (!mNone) {
        // Created only when there is at least one mode, and never put into the layout, so it stays
        // hidden. Sinking its floating reference gives this class ownership, since no container
        // holds it; the destructor releases it.
        mNone = gtk_radio_button_new(nullptr);
        g_object_ref_sink(mNone);
        group = gtk_radio_button_get_group(GTK_RADIO_BUTTON(mNone));
      }
      GtkWidget* radio = gtk_radio_button_new_with_label(group, form.modeLabels[i].c_str());
      group = gtk_radio_button_get_group(GTK_RADIO_BUTTON(radio));
      // Mode i sits at y = 30 + 20 * (i + 1), so the first mode is at 50 and the second at 70,
      // below the fullscreen box at 15.
      place(layout, radio, 20, 30 + 20 * static_cast<int>(i + 1), 150, 16);
      mModes.push_back(radio);
    }

    mFullscreen = gtk_check_button_new_with_label(form.fullscreenLabel.c_str());
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(mFullscreen), form.fullscreen);
    place(layout, mFullscreen, 20, 15, 200, 16);
    g_signal_connect(mFullscreen, "toggled", G_CALLBACK(onFullscreenToggled), this);

    GtkWidget* start = gtk_button_new_with_label(form.startLabel.c_str());
    place(layout, start, 370, 10, 100, 40);
    // Start becomes the window's default widget, so the window's activate-default action presses
    // it.
    gtk_widget_set_can_default(start, TRUE);
    gtk_window_set_default(GTK_WINDOW(mWindow), start);
    g_signal_connect(start, "clicked", G_CALLBACK(onStart), this);
    mStart = start;

    mDonate = gtk_button_new_with_label(form.donateLabel.c_str());
    place(layout, mDonate, 200, 10, 150, 40);
    g_signal_connect(mDonate, "clicked", G_CALLBACK(onDonateClicked), this);

    placeNotice(layout, form.notice1, 200, 60, 220, 70);
    placeNotice(layout, form.notice2, 200, 130, 220, 100);

    applyEnabled(form.fullscreen);
    gtk_widget_show_all(mWindow);
  }
  // Destroying the window also destroys its children. mNone has no parent, so it is destroyed and
  // unreferenced here. The drain lets the destruction reach the screen before returning.
  ~GtkConfigurator() override {
    if (mWindow) gtk_widget_destroy(mWindow);
    if (mNone) {
      gtk_widget_destroy(mNone);
      g_object_unref(mNone);
    }
    drainEvents();
  }

  // Draining first lets the window appear before onShown drives it. The loop blocks on each event
  // until Start, close() or the window's close button calls finish().
  ConfiguratorResult run(const std::function<void(ConfiguratorDriver&)>& onShown) {
    drainEvents();
    if (onShown) onShown(*this);
    while (!mDone) gtk_main_iteration_do(TRUE);
    return mResult;
  }

  // This emits toggled when the state changes, so applyEnabled runs just as for a click.
  void setFullscreen(bool on) override { gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(mFullscreen), on); }
  // Indices outside the modes are ignored; activating one radio unchecks the rest of its group.
  void chooseMode(int index) override {
    if (index >= 0 && index < static_cast<int>(mModes.size()))
      gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(mModes[index]), TRUE);
  }
  bool modeEnabled(int index) const override {
    return index >= 0 && index < static_cast<int>(mModes.size()) && gtk_widget_get_sensitive(mModes[index]);
  }
  bool modeChosen(int index) const override {
    return index >= 0 && index < static_cast<int>(mModes.size()) &&
           gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(mModes[index]));
  }
  // These go through the clicked signal, so they take the same path as a real click.
  void pressStart() override { gtk_button_clicked(GTK_BUTTON(mStart)); }
  void pressDonate() override { gtk_button_clicked(GTK_BUTTON(mDonate)); }
  void close() override { finish(false); }

 private:
  static void place(GtkWidget* layout, GtkWidget* widget, int x, int y, int w, int h) {
    gtk_widget_set_size_request(widget, w, h);
    gtk_fixed_put(GTK_FIXED(layout), widget, x, y);
  }
  static void placeNotice(GtkWidget* layout, const std::string& text, int x, int y, int w, int h) {
    GtkWidget* label = gtk_label_new(text.c_str());
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(label), 30);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_yalign(GTK_LABEL(label), 0);
    place(layout, label, x, y, w, h);
  }

  // Modes too large for a window are unchecked and greyed out in windowed mode.
  void applyEnabled(bool fullscreen) {
    if (!mForm.enabledModes) return;
    std::vector<bool> enabled = mForm.enabledModes(fullscreen);
    for (std::size_t i = 0; i < mModes.size(); ++i) {
      // Modes past the end of the returned list count as enabled; for example, with 5 modes and a
      // list of 3, modes 3 and 4 stay enabled.
      bool on = i < enabled.size() ? enabled[i] : true;
      // A radio button cannot simply be unset, so the hidden mNone is activated instead, leaving
      // no visible mode checked.
      if (!on && gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(mModes[i])))
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(mNone), TRUE);
      gtk_widget_set_sensitive(mModes[i], on);
    }
  }

  // Only the first call records anything. chosenMode is the index of the active mode; when none is
  // active, it keeps the value it had before.
  void finish(bool started) {
    if (mDone) return;
    mResult.started = started;
    mResult.fullscreen = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(mFullscreen));
    for (std::size_t i = 0; i < mModes.size(); ++i)
      if (gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(mModes[i]))) mResult.chosenMode = static_cast<int>(i);
    mDone = true;
  }

  static gboolean onDelete(GtkWidget*, GdkEvent*, gpointer self) {
    static_cast<GtkConfigurator*>(self)->finish(false);
    return TRUE;  // the destructor takes the window down
  }
  static void onFullscreenToggled(GtkToggleButton* button, gpointer self) {
    static_cast<GtkConfigurator*>(self)->applyEnabled(gtk_toggle_button_get_active(button));
  }
  static void onStart(GtkButton*, gpointer self) { static_cast<GtkConfigurator*>(self)->finish(true); }
  // Donating leaves the dialog open; the form's callback runs only if one is set.
  static void onDonateClicked(GtkButton*, gpointer self) {
    auto* me = static_cast<GtkConfigurator*>(self);
    if (me->mForm.onDonate) me->mForm.onDonate();
  }

  // A reference: the form must outlive this object, which fRunGtkConfigurator ensures by keeping
  // the window local to its call.
  const ConfiguratorForm& mForm;
  GtkWidget* mWindow = nullptr;
  GtkWidget* mNone = nullptr;
  GtkWidget* mFullscreen = nullptr;
  GtkWidget* mStart = nullptr;
  GtkWidget* mDonate = nullptr;
  std::vector<GtkWidget*> mModes;
  ConfiguratorResult mResult;
  bool mDone = false;
};

}  // namespace

bool fGtkAvailable() { return gtkReady(); }

ConfiguratorResult fRunGtkConfigurator(const ConfiguratorForm& form,
                                       const std::function<void(ConfiguratorDriver&)>& onShown) {
  // Without GTK, the result is built from the form's stored fullscreen setting and reports the
  // game as started.
  if (!gtkReady()) {
    ConfiguratorResult result;
    result.started = true;  // no toolkit: go on with the stored settings
    result.fullscreen = form.fullscreen;
    return result;
  }
  GtkConfigurator window(form);
  return window.run(onShown);
}

std::string fGtkChooseSaveFile(const std::string& title) {
  if (!gtkReady()) return {};
  // gtk_dialog_run blocks in its own loop until the user answers or closes the dialog.
  GtkWidget* dialog = gtk_file_chooser_dialog_new(title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                                  GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
  // GTK asks before replacing a file that already exists.
  gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
  std::string chosen;
  if (gtk_dialog_run(GTK_DIALOG(dialog)) == GTK_RESPONSE_ACCEPT) {
    // The chooser may return no filename. The name it returns is allocated by GLib, so it is
    // copied and then freed with g_free.
    if (char* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
      chosen = name;
      g_free(name);
    }
  }
  gtk_widget_destroy(dialog);
  drainEvents();
  return chosen;
}
