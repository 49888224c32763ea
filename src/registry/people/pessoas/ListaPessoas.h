#pragma once
#include <QString>
#include <QStringList>

#include <span>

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

// The names the list reads `colunas` under, in order.
QStringList nomesColunas(std::span<const ColunaSelecao> colunas);
// The select list of `colunas` ("fonte AS alias, fonte, ...").
QString listaSelecao(std::span<const ColunaSelecao> colunas);

// The person lists take the typed text as a pattern: what their filters bind is the text followed
// by '%', at most 40 characters, whose own "%" and "_" work as wildcards (the lists start with "%").
QString padraoInicio(const QString& texto);
// A pattern the user typed, as `parecido` binds it (zv::db::Busca::Padrao: its "\" a plain character).
QString padraoDigitado(const QString& padrao);

// A text column compared with the bound pattern `:parametro` (padraoInicio, padraoDigitado), case
// and accents ignored (zv::db::filtroTexto).
QString parecido(const QString& coluna, const QString& parametro = QStringLiteral("texto"));

// Where the column named `nome` (case ignored) stands in `nomes`, counted from 1 as ORDER BY
// reads it; 0 when it is none of them.
int posicaoColuna(const QStringList& nomes, const QString& nome);

// Whether the column holds a name or a description (a person's, a street, a district, a city, a
// region…), ordered by its key zv_ordem.
bool colunaDeNome(const ColunaSelecao& c);
// The ORDER BY term of the column named `nome` (case ignored) among `colunas`: read from the rows
// as the derived table `tabela` ("X.Cliente") or, with `tabela` empty, as its source ("P.nmPessoa");
// a name column through zv_ordem. Empty when it is none of them.
QString ordemDaColuna(std::span<const ColunaSelecao> colunas, const QString& nome, const QString& tabela = {});

// The person-kind filter: 1 natural persons, 2 legal persons, any other all (empty).
QString condicaoPessoa(int pessoa);
// The situation filter: 1 active, 2 inactive, any other all (empty).
QString condicaoSituacao(int situacao);

// The search fields the person lists share.
enum class CampoPessoa { Codigo, Nome, Endereco, Bairro, Telefone, Cnpj, Cpf };

// The natural row (kind 1 or the CPF field) or the legal row (kind 2 or the CNPJ field) joined as F;
// empty otherwise.
QString juncaoDocumento(int pessoa, CampoPessoa campo);
// The condition of the field on the bound `:texto` (the phone is searched in the Telefone table
// joined as `telefone`). The code, street and district ask for their own order, written to
// `ordem`; the other fields leave it as it is.
QString condicaoCampo(CampoPessoa campo, const QString& telefone, QString& ordem);

} // namespace zv::cadastros
