#pragma once

#include "platform/dataset/client_dataset.h"
#include "platform/db/query_result.h"

// Fills a dataset with a query's rows, as a client dataset over a provider does: when the
// dataset has no field definitions they are made from the result columns (text with its
// width, integers, exact numerics as floats, dates, timestamps, blobs); the dataset is then
// created, filled and left open on its first row.
void PreencheDataSet(ds::ClientDataSet &cds, const db::QueryResult &resultado);
