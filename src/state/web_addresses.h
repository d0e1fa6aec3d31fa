// The web addresses the game opens in the system browser. They are the publisher's to set.
#pragma once

namespace game {

inline constexpr const char* maker_site = "https://www.quorafox.example/";
// The game's own folder on the maker's site: the news page and the page players rate.
inline constexpr const char* game_site = "https://www.quorafox.example/velquora/";
inline constexpr const char* news_page = "https://www.quorafox.example/velquora/news.htm";

}  // namespace game

namespace game {

// The game's page that players share: what the share pages link to.
inline constexpr const char* share_target = "https://www.quorafox.example/velquora/";
// Share pages of the three networks; the shared address and the texts are appended to them.
inline constexpr const char* facebook_share = "https://www.facebook.com/sharer/sharer.php";
inline constexpr const char* google_plus_share = "https://plus.google.com/share";
inline constexpr const char* twitter_share = "https://twitter.com/home";
// The maker's accounts.
inline constexpr const char* facebook_page = "https://www.facebook.com/quorafoxstudio";
inline constexpr const char* google_plus_page = "https://plus.google.com/+quorafoxstudio";
inline constexpr const char* twitter_account = "https://twitter.com/quorafoxstudio";
inline constexpr const char* steam_group = "https://steamcommunity.com/groups/quorafoxstudio";
inline constexpr const char* youtube_channel = "https://www.youtube.com/user/quorafoxstudio";

}  // namespace game
