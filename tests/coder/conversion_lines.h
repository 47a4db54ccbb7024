#pragma once

// The encoder lines of both programs as their dialogs build them with the
// values a user gets without changing anything; shared by the conversion
// tests and the conversion benchmark.
#include <QString>

#include "converter/core/converter_profiles.h"
#include "downloader/intake/output_profiles.h"

namespace quillon::testing {

// The downloader's six boxes as the Add dialog leaves them for a profile: the
// values it opens with, then those that selecting the profile puts in.
inline ConversionParameters DialogParametersFor(int profile) {
  ConversionParameters parameters;
  auto put = [&](const ParameterSetting &setting) {
    const QString value = QString::fromLatin1(setting.value);
    switch (setting.box) {
      case kBoxVBR:
        parameters.vbr = value;
        break;
      case kBoxSize:
        parameters.size = value;
        break;
      case kBoxFPS:
        parameters.fps = value;
        break;
      case kBoxAB:
        parameters.ab = value;
        break;
      case kBoxAR:
        parameters.ar = value;
        break;
      case kBoxAC:
        parameters.ac = value;
        parameters.acSelected = setting.selectsEntry ? (value == "Mono" ? 0 : 1) : -1;
        break;
    }
  };
  for (const ParameterSetting &setting : kOpeningParameterValues) put(setting);
  for (const ParameterSetting &setting : SelectProfile(profile).values) put(setting);
  return parameters;
}

// The downloader's line for a profile with those values.
inline QString DownloaderLine(int profile, const QString &appDir, const QString &tempBaseName) {
  return BuildConversionCommand(profile, DialogParametersFor(profile), appDir, tempBaseName);
}

// The converter's line once a file has been added with this output path (the
// target follows from it), the boxes at their start values; empty without a
// target.
inline QString ConverterLineAfterAdd(const QString &input, const QString &output,
                                     const QString &coderPath) {
  const auto target = converter::ConverterTargetFor(output);
  converter::ParameterBoxes boxes = converter::ParameterBoxes::startValues();
  converter::ApplyTargetProfileAfterAdd(target, boxes);
  return converter::BuildConverterCommand(
             target, input, output, boxes.text[converter::kVideoBitrate],
             boxes.text[converter::kScreenSize], boxes.text[converter::kFrameRate], coderPath)
      .value_or(QString());
}

}  // namespace quillon::testing
