/*
 * Writes the one SELECT behind the professional list and its print. Legal and natural persons live
 * in different tables, so consulta builds one half for each, joins them with UNION ALL and orders
 * the result from outside. The select list in selecao, the names in colunas and the filter items
 * in itensFiltro are matched by position, so a change to one has to be carried to its counterpart.
 * Typed text reaches the statement only as a bound value, and a clicked column only after it is
 * found in colunas.
 */
#include "people/profissionais/ConsultaProfissionais.h"

#include "people/pessoas/ListaPessoas.h"

namespace zv::cadastros::profissionais {

namespace {

// The select list of both halves; `outro` is the column of the kind's table shown as "Outro".
QString selecao(const char* outro)
{
    // Both halves use this same list, which UNION ALL needs for its columns to line up. Fone is
    // the telephone with the lowest cdTelefone; a null nrDDD makes the joined prefix null,
    // COALESCE turns it into an empty text, and the number still shows alone.
    return QStringLiteral(
               "SELECT P.cdPessoa AS Código, P.dsTipoRecebimento, P.nmPessoa AS Profissional, P.dsEmail, P.Ser, P.Existir, "
               "P.dtCadastro, P.dsHomePage, P.dsUsuario, P.dtAlteracao, P.dsAtivo, P.dsMemo, "
               "COALESCE(P.vlComissao, 0) AS ComissaoCliente, E.nmLogradouro AS Endereço, E.dsComplemento AS Complemento, "
               "E.dsBairro AS Bairro, E.dsCidade AS Cidade, E.dsCep AS CEP, E.nrNumero, E.dsUf AS Estado, %1 AS Outro, "
               "(SELECT COALESCE(TF.nrDDD || ' ', '') || TF.nmTelefone FROM Telefone TF WHERE TF.cdPessoa = P.cdPessoa "
               "ORDER BY TF.cdTelefone LIMIT 1) AS Fone ")
        .arg(QString::fromLatin1(outro));
}

} // namespace

// The order has to be that of CampoFiltro, because the combo's index is cast to it: "Código" is 1
// and "Nome" is 2.
QStringList itensFiltro()
{
    return {QStringLiteral("Todos"),  QStringLiteral("Código"),       QStringLiteral("Nome"),   QStringLiteral("Data de Nascimento"),
            QStringLiteral("Endereço"), QStringLiteral("Bairro"),     QStringLiteral("CNPJ"),   QStringLiteral("CPF"),
            QStringLiteral("Cidade"), QStringLiteral("Apelido"),      QStringLiteral("Sigla Estado")};
}

// Same names and same order as the select list in selecao. A column added to one only would make a
// click on a title order by its neighbour.
QStringList colunas()
{
    return {QStringLiteral("Código"),  QStringLiteral("dsTipoRecebimento"), QStringLiteral("Profissional"),
            QStringLiteral("dsEmail"), QStringLiteral("Ser"),               QStringLiteral("Existir"),
            QStringLiteral("dtCadastro"), QStringLiteral("dsHomePage"),     QStringLiteral("dsUsuario"),
            QStringLiteral("dtAlteracao"), QStringLiteral("dsAtivo"),       QStringLiteral("dsMemo"),
            QStringLiteral("ComissaoCliente"), QStringLiteral("Endereço"),  QStringLiteral("Complemento"),
            QStringLiteral("Bairro"),  QStringLiteral("Cidade"),            QStringLiteral("CEP"),
            QStringLiteral("nrNumero"), QStringLiteral("Estado"),           QStringLiteral("Outro"),
            QStringLiteral("Fone")};
}

ConsultaPreparada consulta(const Filtro& filtro)
{
    using F = CampoFiltro;
    const F campo = F(filtro.campo);

    // The conditions of one half; `juridica` tells the half, `n` names its bound text.
    const auto condicoes = [&](bool juridica, int n) {
        // The pieces are simply glued together, so each one starts with AND and ends with a space.
        QString sql = condicaoPessoa(filtro.pessoa) + condicaoSituacao(filtro.situacao);
        // Each half gets its own name, texto1 or texto2, so no placeholder appears twice in the
        // statement.
        const QString p = QStringLiteral("texto%1").arg(n);
        switch (campo) {
        case F::Codigo:
            // The code is cast to text because it is matched by its first digits: typing 12 finds
            // 12, 120 and 1234.
            sql += QStringLiteral("AND CAST(P.cdPessoa AS VARCHAR(10)) LIKE :%1 ").arg(p);
            break;
        case F::Nome:
            sql += parecido(QStringLiteral("P.nmPessoa"), p);
            break;
        case F::Endereco:
            sql += parecido(QStringLiteral("E.nmLogradouro"), p);
            break;
        case F::Bairro:
            sql += parecido(QStringLiteral("E.dsBairro"), p);
            break;
        case F::Cidade:
            sql += parecido(QStringLiteral("E.dsCidade"), p);
            break;
        case F::SiglaEstado:
            sql += parecido(QStringLiteral("E.dsUf"), p);
            break;
        case F::Cnpj:
            // In the natural person's half F is P_Fisica, so the CNPJ is not looked up there; the
            // false condition empties that half and leaves only legal persons. The CPF does the
            // reverse.
            sql += juridica ? parecido(QStringLiteral("F.CGC"), p) : QStringLiteral("AND 1 = 0 ");
            break;
        case F::Cpf:
            sql += juridica ? QStringLiteral("AND 1 = 0 ") : parecido(QStringLiteral("F.dsCpf"), p);
            break;
        default:
            break;
        }
        return sql;
    };
    // The inner joins leave out a person without a Profissional, Endereco or kind row, and a
    // second address would list the person twice. The fixed WHERE lets every later condition begin
    // with AND.
    const QString juncao = QStringLiteral("FROM Pessoa P "
                                          "INNER JOIN Profissional PR ON PR.cdPessoa = P.cdPessoa "
                                          "INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa "
                                          "INNER JOIN %1 F ON F.cdPessoa = P.cdPessoa "
                                          "WHERE P.Ser = 'V' ");
    // The union is wrapped as L so that ORDER BY can use the final column names, the same for both
    // halves.
    QString sql = QStringLiteral("SELECT * FROM (") + selecao("F.nmRazao") + juncao.arg(QStringLiteral("P_Juridica"))
        + condicoes(true, 1) + QStringLiteral("UNION ALL ") + selecao("F.dsNaturalidade")
        + juncao.arg(QStringLiteral("P_Fisica")) + condicoes(false, 2) + QStringLiteral(") L ");

    // Texts in the reader's order (their key), so both engines list alike.
    QString ordem;
    // The orders end in L.Código, so persons with equal names keep a fixed sequence between
    // listings.
    switch (campo) {
    case F::Codigo:
        ordem = QStringLiteral("L.Código");
        break;
    case F::Endereco:
        ordem = QStringLiteral("zv_ordem(L.Endereço), zv_ordem(L.Profissional), L.Código");
        break;
    case F::Bairro:
        ordem = QStringLiteral("zv_ordem(L.Bairro), zv_ordem(L.Profissional), L.Código");
        break;
    case F::Cidade:
        ordem = QStringLiteral("zv_ordem(L.Cidade), zv_ordem(L.Profissional), L.Código");
        break;
    default:
        ordem = QStringLiteral("zv_ordem(L.Profissional), L.Código");
        break;
    }
    // A clicked column orders every later listing, named by the list's own columns only; a name by
    // its key.
    static const QStringList nomes{QStringLiteral("Profissional"), QStringLiteral("Endereço"), QStringLiteral("Complemento"),
                                   QStringLiteral("Bairro"),       QStringLiteral("Cidade"),   QStringLiteral("Outro")};
    // The position counts from 1, and 0 means no usable column, which keeps the order chosen
    // above. "Cidade" gives zv_ordem(L.Cidade) and "dtCadastro" gives plain L.dtCadastro, each
    // followed by name and code.
    if (const int n = filtro.ordemClicada.isEmpty() ? 0 : posicaoColuna(colunas(), filtro.ordemClicada); n > 0) {
        const QString coluna = colunas().at(n - 1);
        ordem = (nomes.contains(coluna) ? QStringLiteral("zv_ordem(L.%1)").arg(coluna) : QStringLiteral("L.%1").arg(coluna))
                + QStringLiteral(", zv_ordem(L.Profissional), L.Código");
    }
    sql += QStringLiteral("ORDER BY ") + ordem;

    ConsultaPreparada c(sql);
    // The percent sign is added at the end, so the typed text is the beginning of what is sought.
    // An empty text under Codigo becomes "%" and matches every code.
    if (campo != F::Todos && campo != F::Nascimento && campo != F::Apelido) {
        // A code's digits as typed; the texts as the pattern typed (case and accents ignored).
        const QString padrao = campo == F::Codigo ? filtro.texto + QLatin1Char('%') : padraoDigitado(filtro.texto + QLatin1Char('%'));
        c.param(QStringLiteral("texto1"), padrao);
        c.param(QStringLiteral("texto2"), padrao);
    }
    return c;
}

} // namespace zv::cadastros::profissionais
