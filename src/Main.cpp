#include <cstdio>
#include <memory>

#include "engine/app/Application.h"
#include "engine/display/MouseEvent.h"
#include "engine/display/Picture.h"
#include "engine/display/Shape.h"
#include "engine/display/Sprite.h"
#include "engine/display/TextField.h"
#include "engine/events/Listener.h"

namespace {

const char* const HEART_SVG = R"(<svg xmlns="http://www.w3.org/2000/svg" width="68" height="62" viewBox="-2 -2 68 62">
<path d="M32 56 C10 40 0 28 0 16 C0 7 7 0 16 0 C23 0 29 4 32 10 C35 4 41 0 48 0 C57 0 64 7 64 16 C64 28 54 40 32 56 Z"
 fill="#e8414f" stroke="#9e1c2a" stroke-width="2"/>
<ellipse cx="18" cy="15" rx="6" ry="4" fill="#ffffff" fill-opacity="0.6"/></svg>)";

std::shared_ptr<eng::TextField> label(const std::string& text, double size, std::uint32_t color, bool bold) {
    auto t = std::make_shared<eng::TextField>();
    t->setText(text);
    t->setFontSize(size);
    t->setColor(color);
    t->setBold(bold);
    return t;
}

// Shown until the game's start scene takes the stage: a patient, a heart picture, a masked window,
// a turning card and a button that answers taps, so window, input and drawing can be looked at.
void buildDemoScene(eng::Stage& stage) {
    auto bg = std::make_shared<eng::Shape>();
    bg->graphics().beginFill(0xCFEFFF);
    bg->graphics().drawRect(0, 0, stage.stageWidth(), stage.stageHeight());
    bg->graphics().beginFill(0xA8DCA0);
    bg->graphics().drawRect(0, stage.stageHeight() - 90, stage.stageWidth(), 90);
    stage.addChild(bg);

    auto title = label("tinyclinic", 30, 0x204060, true);
    title->setAutoSize(false);
    title->setAlign(eng::TextField::Align::Center);
    title->setBox(stage.stageWidth(), 44);
    title->setY(18);
    stage.addChild(title);

    auto patient = std::make_shared<eng::Sprite>();
    auto& g = patient->graphics();
    g.beginFill(0x6FA8DC);
    g.lineStyle(2, 0x2F5F8F);
    g.drawRoundRect(-45, 40, 90, 120, 30);
    g.beginFill(0xFFD7B0);
    g.lineStyle(2, 0xB07850);
    g.drawCircle(0, 0, 42);
    g.endFill();
    g.lineStyle(-1);
    g.beginFill(0x333333);
    g.drawCircle(-14, -6, 5);
    g.drawCircle(14, -6, 5);
    g.beginFill(0xC0504D);
    g.drawEllipse(-12, 14, 24, 10);
    patient->setX(110);
    patient->setY(200);
    stage.addChild(patient);

    auto src = std::make_shared<eng::Picture::Source>();
    src->key = "demo/heart.svg";
    src->svg = HEART_SVG;
    src->width = 68;
    src->height = 62;
    auto heart = std::make_shared<eng::Picture>(src);
    heart->setX(76);
    heart->setY(248);
    stage.addChild(heart);

    // Stripes seen through a round window.
    auto stripes = std::make_shared<eng::Sprite>();
    for (int i = 0; i < 10; ++i) {
        stripes->graphics().beginFill(i % 2 ? 0xF6B26B : 0xFFE599);
        stripes->graphics().drawRect(i * 16 - 80, -80, 16, 160);
    }
    stripes->setX(290);
    stripes->setY(150);
    stripes->setRotation(20);
    auto window = std::make_shared<eng::Shape>();
    window->graphics().beginFill(0x000000);
    window->graphics().drawCircle(290, 150, 50);
    stage.addChild(stripes);
    stage.addChild(window);
    stripes->setMask(window);

    auto card = std::make_shared<eng::Sprite>();
    card->graphics().beginFill(0xFFFFFF);
    card->graphics().lineStyle(3, 0x8E7CC3);
    card->graphics().drawRoundRect(-50, -65, 100, 130, 18);
    card->graphics().lineStyle(-1);
    card->graphics().beginFill(0x8E7CC3);
    card->graphics().drawCircle(0, -10, 26);
    auto cardText = label("Level 1", 16, 0x674EA7, true);
    cardText->setX(-cardText->width() / 2);
    cardText->setY(28);
    card->addChild(cardText);
    card->setX(280);
    card->setY(300);
    card->addEventListener(eng::Event::ENTER_FRAME,
                           eng::on(card.get(), "turn", [c = card.get()](eng::Event&) { c->setRotationY(c->rotationY() + 4); }));
    stage.addChild(card);

    auto button = std::make_shared<eng::Sprite>();
    auto paint = [b = button.get()](std::uint32_t color) {
        b->graphics().clear();
        b->graphics().beginFill(color);
        b->graphics().drawRoundRect(0, 0, 160, 48, 24);
    };
    paint(0x6AA84F);
    button->setButtonMode(true);
    auto buttonText = label("Tap me", 20, 0xFFFFFF, true);
    buttonText->setMouseEnabled(false);
    buttonText->setX(80 - buttonText->width() / 2);
    buttonText->setY(24 - buttonText->height() / 2);
    button->addChild(buttonText);
    button->setX((stage.stageWidth() - 160) / 2);
    button->setY(stage.stageHeight() - 70);
    auto taps = std::make_shared<int>(0);
    button->addEventListener(eng::MouseEvent::MOUSE_DOWN,
                             eng::on(button.get(), "press", [b = button.get()](eng::Event&) { b->setScaleY(0.94); }));
    button->addEventListener(eng::MouseEvent::MOUSE_UP,
                             eng::on(button.get(), "lift", [b = button.get()](eng::Event&) { b->setScaleY(1); }));
    button->addEventListener(eng::MouseEvent::CLICK, eng::on(button.get(), "tap", [paint, taps, t = buttonText.get()](eng::Event&) {
        ++*taps;
        paint(*taps % 2 ? 0xE69138 : 0x6AA84F);
        t->setText("Taps: " + std::to_string(*taps));
    }));
    stage.addChild(button);
}

}  // namespace

int main(int argc, char** argv) {
    eng::AppOptions options = eng::AppOptions::parse(argc, argv);
    if (options.help) {
        std::fputs(eng::AppOptions::usage(), stdout);
        return 0;
    }
    if (!options.ok()) {
        std::fprintf(stderr, "tinyclinic: %s\n%s", options.error.c_str(), eng::AppOptions::usage());
        return 2;
    }
    eng::Application app(options);
    std::string error;
    if (!app.init(error)) {
        std::fprintf(stderr, "tinyclinic: %s\n", error.c_str());
        return 1;
    }
    buildDemoScene(*app.stage());
    return app.run();
}
