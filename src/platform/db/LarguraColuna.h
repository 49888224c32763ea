#pragma once
#include <QString>

namespace zv::db {

// The width the compiled definition (Esquema::embutido) declares for the text column `coluna` of
// `tabela`, its VARCHAR(n): the most a box bound to the column may hold and a save may write to it.
// Names are compared without case. Throws zv::Erro when the table or the column is not declared, or
// when the column is not a VARCHAR (a mistake in the caller, found when its screen is built).
// Reads only the statements that declare the table, once per table.
int larguraDe(const QString& tabela, const QString& coluna);

} // namespace zv::db
