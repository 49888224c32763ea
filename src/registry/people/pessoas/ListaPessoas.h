#pragma once
#include <QString>
#include <QStringList>

// Pieces of the person registries' list statements (customers, suppliers, employees). Only fixed
// texts reach the SQL; every typed value is bound by the caller.
namespace zv::cadastros {

// A column of a list's select list: its source and the alias it is read under (null: the
// column's own name).
struct ColunaSelecao {
    const char* fonte;
    const char* alias;
};

// The name the list reads the column under: the alias, or the source without its table prefix.
QString nomeColuna(const ColunaSelecao& c);
// The column as the select list writes it ("fonte AS alias").
QString selecaoColuna(const ColunaSelecao& c);

// A text column compared with the bound pattern `:parametro`, case and accents ignored.
QString parecido(const QString& coluna, const QString& parametro = QStringLiteral("texto"));

// Where the column named `nome` (case ignored) stands in `nomes`, counted from 1 as ORDER BY
// reads it; 0 when it is none of them.
int posicaoColuna(const QStringList& nomes, const QString& nome);

// The person-kind filter: 1 natural persons, 2 legal persons, any other all (empty).
QString condicaoPessoa(int pessoa);
// The situation filter: 1 active, 2 inactive, any other all (empty).
QString condicaoSituacao(int situacao);

} // namespace zv::cadastros
