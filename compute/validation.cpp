// SPDX-License-Identifier: MIT
#include "validation.h"

namespace {

const char* const kXValuesEqual = "Ｘ軸の最大値と最小値が同じです";
const char* const kYValuesEqual = "Ｙ軸の最大値と最小値が同じです";
const char* const kXPointsMissing = "Ｘ軸の始点と終点をマウスで設定して下さい";
const char* const kYPointsMissing = "Ｙ軸の始点と終点をマウスで設定して下さい";

}  // namespace

const char* const kLogAxisWarning =
    "対数指定の場合は軸の両端の数値を０以上にしないとだめですよ！\n"
    "今すぐ変更してくださいね！";

OutputValidation validateForOutput(const AxisSettings& settings, const ReferencePoints& points) {
    // The first failing check decides the one message shown. Only the x
    // coordinates mark a point as set, for the Y axis too.
    if (settings.XaxisMax == settings.XaxisMin) {
        return {0, kXValuesEqual};
    }
    if (settings.YaxisMax == settings.YaxisMin) {
        return {0, kYValuesEqual};
    }
    if (points.axisPointX[1] == 0 || points.axisPointX[2] == 0) {
        return {0, kXPointsMissing};
    }
    if (points.axisPointX[3] == 0 || points.axisPointX[4] == 0) {
        return {0, kYPointsMissing};
    }
    return {1, ""};
}

bool isLogRangeValid(double min, double max) {
    return min > 0 && max > 0;
}
