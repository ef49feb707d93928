#!/usr/bin/env bash
# Runs the demo tour end to end: the demo server on a free port, then `vornia` with the tour script, and
# checks what the screens showed.
set -euo pipefail
VORNIA="$1"
SERVER="$2"
SOURCE="$3"
WORK="$(mktemp -d)"
trap 'kill "$SERVER_PID" 2>/dev/null || true; rm -rf "$WORK"' EXIT

# shellcheck source=demo_server.sh
. "$(dirname "${BASH_SOURCE[0]}")/demo_server.sh"
start_demo_server "$SERVER" "$WORK"

# A second server on the port in use is refused with the system's reason, rather than sharing the port
# and taking half the requests; it ends at once (the time limit only ends a server that listens wrongly).
if timeout 10 "$SERVER" --port "$PORT" --uploads "$WORK/second-uploads" >"$WORK/second.txt" 2>&1; then
  echo "a second demo server ran on the port in use"; cat "$WORK/second.txt"; exit 1
fi
grep -qxF "cannot listen on 127.0.0.1:$PORT: Address already in use" "$WORK/second.txt" || {
  echo "the second server was not refused with the reason:"; cat "$WORK/second.txt"; exit 1; }
# The refused server leaves no uploads folder behind.
[ ! -e "$WORK/second-uploads" ] || { echo "the refused server left its uploads folder behind"; exit 1; }

# A data folder that holds someone else's files is refused with a message, and nothing in it changes.
mkdir -p "$WORK/home"
echo "keep" >"$WORK/home/notes.txt.tmp.1.0"
chmod 644 "$WORK/home/notes.txt.tmp.1.0"
if "$VORNIA" run --app "$SOURCE/examples/demo/app" --data "$WORK/home" --server "127.0.0.1:$PORT" \
  --script /dev/null >/dev/null 2>"$WORK/refused.txt"; then
  echo "vornia took a folder of other files as its data folder"; exit 1
fi
grep -qF "holds files that are not the application's" "$WORK/refused.txt" || {
  echo "no clear refusal:"; cat "$WORK/refused.txt"; exit 1; }
[ "$(ls -A "$WORK/home")" = "notes.txt.tmp.1.0" ] && [ "$(stat -c %a "$WORK/home/notes.txt.tmp.1.0")" = 644 ] || {
  echo "the refused folder changed"; ls -la "$WORK/home"; exit 1; }

# A script that cannot be read is refused before the application starts: nothing is asked of the server
# and no data folder is made.
if "$VORNIA" run --app "$SOURCE/examples/demo/app" --data "$WORK/unused" --server "127.0.0.1:$PORT" \
  --script "$WORK/missing.vornia" >/dev/null 2>"$WORK/unread.txt"; then
  echo "vornia ran a script that does not exist"; exit 1
fi
grep -qF "cannot read the script $WORK/missing.vornia: there is no such file" "$WORK/unread.txt" || {
  echo "no clear refusal of the missing script:"; cat "$WORK/unread.txt"; exit 1; }
if grep -qF "vornia: ready" "$WORK/unread.txt" || [ -e "$WORK/unused" ]; then
  echo "the application started before the missing script was refused"; cat "$WORK/unread.txt"; exit 1
fi

# A server that refuses the connection: the start-up line says the start-up requests failed rather than
# that they were answered, and the alerts the start-up raised are named before the script's first command.
"$VORNIA" run --app "$SOURCE/examples/demo/app" --data "$WORK/refused-server" --server 127.0.0.1:1 \
  --script /dev/null >"$WORK/refused-server.txt" 2>"$WORK/refused-server.log" || {
  echo "vornia failed against a refused server"; cat "$WORK/refused-server.txt" "$WORK/refused-server.log"; exit 1; }
grep -qF "(start-up requests failed: the server could not be reached, root container built)" \
  "$WORK/refused-server.log" || {
  echo "the start-up line did not say the requests failed:"; grep -F "vornia: " "$WORK/refused-server.log"; exit 1; }
grep -qxF 'raised AlertView "" "网络不给力，请稍后再试" [0] 确定' "$WORK/refused-server.txt" || {
  echo "the start-up's alerts were not named:"; cat "$WORK/refused-server.txt"; exit 1; }

# The tour names the pictures it picks by their place in the repository.
cd "$SOURCE"
"$VORNIA" run --app "$SOURCE/examples/demo/app" --data "$WORK/data" --server "127.0.0.1:$PORT" \
  --script "$SOURCE/tests/EndToEnd/tour.vornia" >"$WORK/session.txt" 2>"$WORK/log.txt" || {
  echo "vornia failed"; cat "$WORK/session.txt" "$WORK/log.txt"; exit 1; }

failures=0
expect() {
  if ! grep -qF -- "$1" "$WORK/session.txt"; then
    echo "missing from the session: $1"
    failures=$((failures + 1))
  fi
}
expect_not() {
  if grep -qF -- "$1" "$WORK/session.txt"; then
    echo "unexpected in the session: $1"
    failures=$((failures + 1))
  fi
}
# The tour waited for the home screen instead of guessing how long the splash lasts.
expect '"绿茶" showed after'
# The tab bar keeps the home screen in portrait whichever way the device is held.
expect 'held landscape; the screen stays in portrait (the screen on top is portrait only), the window 320 × 480'
expect 'held portrait; the screen stays in portrait, the window 320 × 480'
# The home page shows its sections; a category opens its product list; a pull asks for the page again.
for title in 热销推荐 推荐商家 其它产品推荐; do expect "\"$title\""; done
expect '"西湖龙井 明前特级"'
# The product tab lists products with prices; a product's detail shows its prices and colour and size
# choice, and goes into the cart once (the second time it is already there).
expect '"￥168.00"'
expect '"元/件"'
expect '"颜色-特级"'
expect '"尺寸-50g"'
expect '"销量 126"'
expect 'tapped "一级"'
expect '成功添加到购物车'
expect '购物车内已有该商品'
expect 'tapped "复制链接"'
expect '复制成功'
# The city step of the merchant filter lists a province's cities under "全部", a city its districts; a merchant's product
# detail takes a quantity into the cart and buys it through the order form.
expect 'opened QuonAbout_MerchantLayout1CityViewController'
expect '"杭州市"'
expect '"上城区"'
expect 'opened QuonAbout_MerchantLayout1ProductDetailViewController'
expect '"¥ 128.00"'
expect '添加成功'
expect 'MicroMallLayout1OrderCell2'
expect '"货到付款"'
expect 'dragged the ScrollView'
[ "$(grep -c 'tabs_getIndexDetail3.action' "$WORK/server.log")" -ge 2 ] || { echo "the pull did not ask for the home page again"; failures=$((failures + 1)); }
# The tab bar shows the home, three tabs and "More"; each tab opens its screen.
for title in 首页 好茶 消息 客服 更多; do expect "\"$title\""; done
expect 'tapped "好茶"'
expect 'tapped "消息"'
expect 'tapped "客服"'
expect 'tapped "更多"'
# The "More" page lists the entries behind it and opens one.
for title in 会员 预约 茶友会; do expect "\"$title\""; done
expect 'tapped "预约"'
# The form of the "More" page opens with its text block; back returns to the "More" page.
expect '周末茶位紧张'
grep -qE '^(tapped the back button|popped)$' "$WORK/session.txt" || { echo "back did not go back"; failures=$((failures + 1)); }
# The information tabs: the category list, a category's articles under its banner, the second form.
expect 'tapped "茶讯"'
expect '"茶事新闻"'
expect '"春茶上市"'
expect '"明前龙井开采"'
# An article with its body laid out at its own height, its latest comments, and its comment list.
expect '"西湖龙井今日开采，头采产量有限。\n欢迎到店品尝。"'
expect '"评论数:2"'
expect '"来自茶友阿明"'
expect '"头采的龙井果然鲜爽。"'
expect 'tapped Button (0,0,110,110)'
expect 'tapped "如何冲泡乌龙"'
# The report screen sends the chosen reason.
expect '举报已提交，谢谢'
# The supply-and-demand board lists each type, opens a post with its author, and publishes a post with a
# picture; the own-post list shows the member's posts.
for title in 出售明前龙井五十斤 求购武夷岩茶 '时间 : 2026-12-10' 茶农老陈 提交成功 我的供求 我的茶园采摘体验; do
  expect "\"$title\""
done
expect 'picked examples/demo/server/pictures/tea3.png'
grep -q 'mctab_addPhotoInfoTab.action' "$WORK/server.log" || { echo "no post was published"; failures=$((failures + 1)); }
# The demo server answers with what was written and with each item's own: the published post is listed on
# the board and opens, the second product's link is its own, and each province and city lists its own places.
expect 'tapped "求购福鼎白茶"'
expect "copied: the pasteboard holds \"http://127.0.0.1:$PORT/Vornia/share/product.html?productId=2002\""
for place in 海曙区 苏州市 姑苏区; do expect "\"$place\""; done
expect 'tapped "茶闻"'
expect '"如何冲泡乌龙"'
# The search page alerts on a blank keyword and opens the result page of the chosen type.
expect 'opened Home_PageLayout14SearchViewController'
expect '请输入你喜欢的内容'
expect '"茶语小馆 龙井村店"'
# The product categories lead from the first level to the second and on to the attribute filter.
expect 'opened CategoryLevel1Layout1ViewController'
expect 'tapped "绿茶"'
expect 'tapped "龙井"'
expect '"产地"'
# The about-merchant page shows the company's pin and bubble; the bubble opens the driving route, drawn
# from the scripted route with its pins and line.
expect 'tapped "简介"'
expect 'PinAnnotationView'
expect '"茶语小馆 西湖店"'
expect '"line of 4 points"'
expect '"路段 2"'
expect '"杭州市西湖区龙井路 8 号"'
expect 'opened VornWebAppMap_Navigation_ViewController'
expect 'WebView'
# A push to the message-centre tab asks whether to open the list; "立刻查看" shows the new message, which
# opens with its share menu; the tab's list shows it read.
expect '你收到了推送信息，是否即刻查看'
expect 'answered "立刻查看"'
expect 'Label (25,12,175,20) "新茶到了"'
expect 'tapped "新茶到了"'
expect 'Label (10,10,300,21) "新茶到了"'
expect 'ActionSheet "分享" "" [0] 复制'
expect 'answered "取消"'
expect 'Label (10,12,190,20) "新茶到了"'
# After a return from the background a long push opens its list at once; its message shows the server's text.
expect 'Label (25,12,175,20) "门店通知"'
expect 'Label (10,10,300,21) "新茶上市"'
grep -q 'tabs_getMessageCenterDetail.action' "$WORK/server.log" || { echo "the long push's text was not asked for"; failures=$((failures + 1)); }
# The photo slideshow counts its pictures, reloads when pulled and plays on; the video player shows the corrected address,
# covers the screen held in landscape and says when the video fails, above it however it turns; the link tab opens a link's page,
# escaped, which loads.
expect '"1/3 (西湖龙井)"'
expect '"3/3 (碧螺春)"'
[ "$(grep -c 'tabs_getTheFirstPicture.action' "$WORK/server.log")" -ge 2 ] || { echo "the pull did not ask for the pictures again"; failures=$((failures + 1)); }
expect 'tapped "茶园四季"'
expect '"http://video.tea.example.com/seasons.mp4"'
expect 'held landscape; the screen turns to landscape, the window 480 × 320'
expect 'MoviePlayerView (0,0,320,480)'
expect '"视频播放失败"'
# The failure's alert, raised in portrait, stays above the player turned to landscape: a finger reaches it.
expect_not '"确定" is covered by'
# The player closed while the device is held landscape: the video list is back in portrait, and turning
# the device says the screen stays so.
[ "$(grep -cF 'held landscape; the screen stays in portrait (the screen on top is portrait only)' "$WORK/session.txt")" -ge 2 ] ||
  { echo "the video list did not stay in portrait after the player closed"; failures=$((failures + 1)); }
expect_not 'the screen stays in landscape'
expect 'tapped "茶馆官网"'
expect '"http://tea.example.com/about%20us"'
expect '1 page(s) loaded'
expect 'in the background'
expect 'active'
expect 'network lost: requests, downloads and uploads now fail at once as unreachable'
expect 'network back: requests go out again'
# Hand-offs say what they wait for: the album's picture picker of the post form, QQ from a product's share
# sheet (nothing is waited for), the text-message composer (back names its answer), the Sina Weibo login
# page; the network switched on while on says so.
expect "opened the photo album's picture picker (it waits for pick FILE|cancel)"
expect 'handed to QQ for a friend: "茶语小馆" http://127.0.0.1:'
expect 'handed to QQ for Qzone: "茶语小馆" http://127.0.0.1:'
expect 'opened the text-message composer: "茶语小馆  西湖龙井 明前特级  http://127.0.0.1:'
expect 'the text-message composer shows no back button: it waits for compose sent|failed|cancelled; nothing went back'
expect 'opened the 新浪微博 login page (it waits for microblog allow|deny|cancel)'
expect 'the network was on already: requests go out'
# The location: the application asks at start; allowed, the device's position reaches it, and its own
# source has the map service convert it (the demo server plays the service).
expect 'the application asks to use the location while in use (it waits for location allow|deny)'
expect 'allowed the location while in use'
expect 'location delivered'
expect_not 'the application may not use the location'
grep -qF '/ag/coord/convert?from=0&to=2&x=120.148000&y=30.259000' "$WORK/server.log" || {
  echo "the device's position was not converted"; failures=$((failures + 1)); }
# Each route page and the circle's publish page say what they wait for; a route answers one search: kept,
# it answers the branch's page, and 简介's page after it waits for its own.
expect 'asked the map service for a driving route from 我的位置 at 30.259,120.148 to 杭州市上城区湖滨路 18 号 at 30.259,120.164: the route kept for the next search answers it'
expect 'asked the map service for a driving route from 我的位置 at 30.259,120.148 to 杭州市西湖区龙井路 8 号 at 30.2336,120.1208 (it waits for route LAT,LNG LAT,LNG ...|none)'
expect 'no route, answering the waiting search'
expect 'asked the map service for the city at 30.259 120.148 (it waits for place LAT LNG CITY|none)'
expect_not 'error:'
# A bundle without a database of its own is the usual case, not an error.
if grep -q 'holds no model.sqlite' "$WORK/log.txt"; then echo "start-up logged a missing bundle database as an error"; failures=$((failures + 1)); fi
# The server's log is plain text, also for failures of compressed replies.
if LC_ALL=C grep -q '[[:cntrl:]]' "$WORK/server.log"; then echo "the server's log holds control bytes"; failures=$((failures + 1)); fi
# The application asked the server for its start-up data.
grep -q 'tabs_getAnimation.action' "$WORK/server.log" || { echo "no splash request reached the server"; failures=$((failures + 1)); }

# A phone remembers the answer: the next start on the same data asks nothing, and a position reaches the
# application at once.
printf 'wait until 绿茶\nlocation 30.2590 120.1480\nquit\n' >"$WORK/again.vornia"
"$VORNIA" run --app "$SOURCE/examples/demo/app" --data "$WORK/data" --server "127.0.0.1:$PORT" \
  --script "$WORK/again.vornia" >"$WORK/again.txt" 2>>"$WORK/log.txt" || {
  echo "vornia failed on the tour's data"; cat "$WORK/again.txt"; failures=$((failures + 1)); }
if grep -qF 'asks to use the location' "$WORK/again.txt" || ! grep -qxF 'location delivered' "$WORK/again.txt"; then
  echo "the second start on the tour's data did not remember the location's answer:"; cat "$WORK/again.txt"
  failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
  echo "---- session ----"; cat "$WORK/session.txt"
  echo "---- log ----"; tail -50 "$WORK/log.txt"
  exit 1
fi
echo "tour passed"
