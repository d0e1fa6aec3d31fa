// The web addresses the game opens in the system browser. They are the publisher's to set.
#pragma once

namespace game {

inline constexpr const char* maker_site = "https://www.quorafox.example/";
// The game's own folder on the maker's site: the news page and the page players rate.
inline constexpr const char* game_site = "https://www.quorafox.example/velquora/";
inline constexpr const char* news_page = "https://www.quorafox.example/velquora/news.htm";

}  // namespace game
