/*
 * Finds tables by exact match, on the balance demanded or on the fee.
 */
#include "match/TableTiers.hpp"

namespace match {

const TableTier* TableTiers::Find(std::int32_t demanded) {
  for (const TableTier& table : kTables) {
    if (table.demanded == demanded) return &table;
  }
  return nullptr;
}

TableTier TableTiers::ForFee(std::int32_t fee) {
  for (const TableTier& table : kTables) {
    if (table.fee == fee) return table;
  }
  // The fall-back's fee of 25 is in no row, so it ends here and its Prize() is 50.
  return {.demanded = fee, .fee = fee};
}

std::string TableTiers::List() {
  std::string list;
  for (const TableTier& table : kTables) list += (list.empty() ? "" : ", ") + std::to_string(table.demanded);
  return list;
}

}  // namespace match
