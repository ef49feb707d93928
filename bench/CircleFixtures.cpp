/*
 * Builds the circle benchmarks' data: records computed from an id alone, the callback text around
 * a reply, and the bundle a screen starts from. Nothing is random, so the same id and parent give
 * the same record in each run and timings stay comparable.
 */
#include "bench/CircleFixtures.h"

#include "bench/ScreenCase.h"

namespace vorn::bench {

// The remainders of `id` vary the rows: id 57 gets one extra sentence (57 % 4), member "m7" (57 %
// 50) and a commentNum of 1 (57 % 7). Changing them alters text lengths, and so the layout work
// being measured.
platform::Dictionary circleRecord(int id, const std::string& parentId) {
    std::string text = "今天的明前龙井，豆香清雅，汤色嫩绿。";
    for (int line = 0; line < id % 4; ++line) {
        text += "三泡之后依然回甘，配一块桂花糕正好。";
    }
    return {{"id", std::to_string(id)},
            {"memberId", "m" + std::to_string(id % 50)},
            {"memberVO", {{"surname", "茶友" + std::to_string(id % 50)}, {"headPortrait", ""}}},
            {"parentId", parentId},
            {"title", parentId.empty() ? "" : "原帖"},
            {"comment", text},
            {"pic", ""},
            {"createDate", "2026-04-02 10:12"},
            {"commentNum", id % 7},
            {"address", "杭州"},
            {"latitude", "30.2592"},
            {"longitude", "120.1483"}};
}

std::string wrappedReply(const platform::Dictionary& reply) {
    // The JSON travels as the argument of a callback call, in the manner of JSONP, so the body as
    // a whole is not plain JSON.
    return "vorniacallback(" + reply.dump() + ")";
}

void writeCircleBundle(const std::string& bundle) {
    const platform::Dictionary texts = {{"LOADING_STRING", "加载中..."},
                                        {"LOADING_ERROR_STRING", "加载失败"},
                                        {"CONFIRM_STRING", "确定"},
                                        {"NO_DATA_STRING", "暂无数据"},
                                        {"CIRCLE_LIST_YOU_STRING", "我"},
                                        {"CIRCLE_LIST_POST_STRING", "发表了"},
                                        {"CIRCLE_LIST_COMMENT_STRING", "评论了"},
                                        {"CIRCLE_LIST_M_STRING", "米"},
                                        {"CIRCLE_LIST_KM_STRING", "公里"},
                                        {"CIRCLE_COMMENT_DETAIL_TITLE", "评论"},
                                        {"UPDATE_LOADING", "正在加载"},
                                        {"UPDATE_CLICK_LOAD_MORE", "点击加载更多"},
                                        {"UPDATE_LAST_PAGE_STRING", "最后一页"}};
    // The list holds two entries of different shape: the splash one has a filePath, the home one a
    // sysTabName and a layout.
    const platform::Dictionary tabs = {{{"filePath", "splash"}, {"data", {{"interval", "3"}}}},
                                       {{"sysTabName", "Home-Page"},
                                        {"layout", "layout16"},
                                        {"data", {{"customizeTabId", "1"}, {"tabTitle", "首页"}}}}};
    writeScreenBundle(bundle, texts, {{"tomcatUrl", "circle.example.com"}, {"dataList", tabs}});
}

}  // namespace vorn::bench
