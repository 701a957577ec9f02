// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "extraction_settings.h"
#include "mark.h"
#include "picture_overlays.h"
#include "picture_view.h"

class QButtonGroup;
class QDoubleSpinBox;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The press on the picture that the Extract window waits for, if any: one
// that picks or points, or the start of a drag that spans an area.
enum class ExtractPress { None, PickColour, LikeThisOne, StartAt, LimitArea, ExcludeArea };

// What the Extract window shows, all of it from its settings and the preview.
struct ExtractView {
    ExtractionSettings settings;
    ExtractPress waiting = ExtractPress::None;
    std::vector<Rgb> colours;  // the picture's most frequent colours
    QString count;             // "N markers found" / "N points" and what was left out
    bool busy = false;         // a preview is being worked out
    bool canAdd = false;       // there are previewed points
};

// The non-modal tool window "Extract": the colour ("Pick colour" with its
// swatch, "Colour tolerance", the swatches of "Colours"), what to find
// ("Markers" with "Like this one", "Curve" with "Start at", "Spacing" and
// "Gap"), where ("Limit to area", "Exclude area", "Clear areas"), the count
// of the preview and "Add to series". It holds no state:
// every change goes out as a signal, and show() brings it up to date.
class ExtractWindow : public QWidget {
    Q_OBJECT
public:
    explicit ExtractWindow(QWidget* owner);

    void show(const ExtractView& view);
    using QWidget::show;

signals:
    void pressAsked(ExtractPress press);  // None: the button was released
    void toleranceEdited(int tolerance);
    void colourChosen(Rgb colour);
    void targetChosen(ExtractionSettings::Target what);
    void spacingEdited(double spacing);
    void gapEdited(double gap);
    void clearAreasClicked();
    void addClicked();
    void hidden();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QPushButton* pick_;
    QLabel* swatch_;
    QSpinBox* tolerance_;
    QWidget* colours_;
    QHBoxLayout* colourRow_;
    std::vector<Rgb> shownColours_;
    QRadioButton* markers_;
    QRadioButton* curve_;
    QPushButton* like_;
    QPushButton* start_;
    QDoubleSpinBox* spacing_;
    QDoubleSpinBox* gap_;
    QPushButton* limit_;
    QPushButton* exclude_;
    QPushButton* clearAreas_;
    QLabel* count_;
    QProgressBar* busy_;
    QPushButton* add_;
};

// The previewed points, drawn as hollow squares of a colour of their own (no
// series draws such marks) while `points` holds any.
[[nodiscard]] std::unique_ptr<PictureOverlay> makeExtractPreviewOverlay(
    std::shared_ptr<const std::vector<ViewPoint>> points);

// The areas the Extract window limits itself to and leaves out, as the
// picture shows them while the window is open, with the one being dragged.
struct ExtractAreaMarks {
    std::vector<PictureRect> limits;
    std::vector<PictureRect> excludes;
    std::optional<PictureRect> dragged;
    bool draggedExcludes = false;  // the dragged one is an exclude area
    // Where the extraction looks while the user has set no limit: the
    // default area, which leaves out what lies beyond the reference points.
    std::optional<PictureRect> effective;
    friend bool operator==(const ExtractAreaMarks&, const ExtractAreaMarks&) = default;
};

// The areas of `marks` over the picture, on the screen only: a limit as a
// dashed blue outline, an exclude area as a red outline hatched red inside,
// each over a white line, so that it reads on dark figures too; the default
// area as a thin outline dotted grey and white, plainer than any the user drew.
[[nodiscard]] std::unique_ptr<PictureOverlay> makeExtractAreaOverlay(
    std::shared_ptr<const ExtractAreaMarks> marks);
