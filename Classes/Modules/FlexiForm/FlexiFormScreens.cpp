/*
 * Ties each flexible form screen to the string by which it can be created at run time. Both
 * layouts register the same set: the form, its detail, a second level with its own detail, and a
 * picture gallery. The registry has to be filled before a screen is asked for by name, because
 * callers such as the sent form's detail pass only a string to createScreen.
 */
#include "Classes/Modules/FlexiForm/FlexiFormScreens.h"

#include "Classes/Modules/FlexiForm/FlexiFormGallery.h"
#include "Classes/Modules/FlexiForm/FlexiFormIntroPage.h"
#include "Classes/Modules/FlexiForm/FlexiFormScreen.h"
#include "Classes/Modules/FlexiForm/FlexiFormSentDetail.h"
#include "Classes/Modules/FlexiForm/FlexiFormSentList.h"
#include "Classes/Screens/ScreenFactory.h"

namespace vorn {

void registerFlexiFormScreens(platform::ScreenRegistry& registry) {
    // The string repeats what formClassName() returns in the class, so renaming a form screen
    // means changing both places together.
    screens::registerScreen<form::Flexi_FormLayout1ViewController>(registry,
                                                                   "Flexi_FormLayout1ViewController");
    screens::registerScreen<form::Flexi_FormLayout2ViewController>(registry,
                                                                   "Flexi_FormLayout2ViewController");
    screens::registerScreen<form::Flexi_FormLayout1DetailViewController>(
        registry, "Flexi_FormLayout1DetailViewController");
    screens::registerScreen<form::Flexi_FormLayout2DetailViewController>(
        registry, "Flexi_FormLayout2DetailViewController");
    screens::registerScreen<form::Flexi_FormLayout1Level2ViewController>(
        registry, "Flexi_FormLayout1Level2ViewController");
    screens::registerScreen<form::Flexi_FormLayout2Level2ViewController>(
        registry, "Flexi_FormLayout2Level2ViewController");
    screens::registerScreen<form::Flexi_FormLayout1Level2DetailViewController>(
        registry, "Flexi_FormLayout1Level2DetailViewController");
    screens::registerScreen<form::Flexi_FormLayout2Level2DetailViewController>(
        registry, "Flexi_FormLayout2Level2DetailViewController");
    // The sent form's detail creates its gallery from galleryClassName() and returns quietly when
    // it gets no screen, so a mismatched string here shows no error.
    screens::registerScreen<form::Flexi_FormLayout1GalleryViewController>(
        registry, "Flexi_FormLayout1GalleryViewController");
    screens::registerScreen<form::Flexi_FormLayout2GalleryViewController>(
        registry, "Flexi_FormLayout2GalleryViewController");
}

}  // namespace vorn
