#include "people/transportadoras/ConsultaTransportadoras.h"

#include "people/pessoas/ListaPessoas.h"

namespace zv::cadastros {

namespace {

const ColunaSelecao selecaoTransportadoras[] = {
    {"P.cdPessoa", "Código"},
    {"P.nmPessoa", "Transportadora"},
    {"P.dsEmail", nullptr},
    {"P.dsEmailNFe", nullptr},
    {"P.Ser", nullptr},
    {"P.Existir", nullptr},
    {"P.dsHomePage", nullptr},
    {"P.dtCadastro", nullptr},
    {"P.dsAtivo", nullptr},
    // The notes as a text of at most 5000 characters.
    {"SUBSTR(P.dsMemo, 1, 5000)", "dsMemo"},
    {"E.nmLogradouro", "Endereço"},
    {"E.dsComplemento", "Complemento"},
    {"E.dsBairro", "Bairro"},
    {"E.dsCidade", "Cidade"},
    {"E.dsCep", "CEP"},
    {"E.dsUf", "Estado"},
    {"T.dsRNTC", "RNTC"},
    {"E.nrNumero", "Número"},
};

} // namespace

QStringList itensFiltroTransportadoras()
{
    return {QStringLiteral("Código"), QStringLiteral("Nome"),  QStringLiteral("Endereço"), QStringLiteral("Bairro"),
            QStringLiteral("n° Telefone"), QStringLiteral("CNPJ"), QStringLiteral("CPF")};
}

bool filtroDocumento(int campo)
{
    using F = CampoFiltroTransportadora;
    return campo == int(F::Cnpj) || campo == int(F::Cpf);
}

static_assert(int(CampoFiltroTransportadora::Codigo) == int(CampoPessoa::Codigo)
              && int(CampoFiltroTransportadora::Cpf) == int(CampoPessoa::Cpf));

QStringList colunasTransportadoras() { return nomesColunas(selecaoTransportadoras); }

ConsultaPreparada consultaTransportadoras(const FiltroTransportadoras& filtro)
{
    // The filter's fields are the shared ones in the same order; any other value searches the name.
    const CampoPessoa campo = filtro.campo >= int(CampoPessoa::Codigo) && filtro.campo <= int(CampoPessoa::Cpf)
        ? CampoPessoa(filtro.campo)
        : CampoPessoa::Nome;
    // A document filter searches the table that holds the document, whatever kind is chosen: the
    // other kind's table has no such column.
    const int pessoa = filtroDocumento(filtro.campo) ? 0 : filtro.pessoa;

    QString sql = QStringLiteral("SELECT ") + listaSelecao(selecaoTransportadoras)
        + QStringLiteral(" FROM Pessoa P "
                         "INNER JOIN Transportadora T ON T.cdPessoa = P.cdPessoa "
                         "INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa ")
        + juncaoDocumento(pessoa, campo);
    if (campo == CampoPessoa::Telefone)
        sql += QStringLiteral("INNER JOIN Telefone TE ON TE.cdPessoa = P.cdPessoa ");
    sql += QStringLiteral("WHERE P.Ser = 'P' ") + condicaoPessoa(pessoa);
    if (filtro.soAtivos)
        sql += QStringLiteral("AND P.dsAtivo = 'S' ");

    QString ordem = QStringLiteral("zv_ordem(P.nmPessoa)");
    sql += condicaoCampo(campo, QStringLiteral("TE"), ordem);

    // A clicked column orders every later listing, named by the list's own columns only. Names in
    // the reader's order (their key), so both engines list alike.
    const QString clicada = filtro.ordemClicada.isEmpty() ? QString() : ordemDaColuna(selecaoTransportadoras, filtro.ordemClicada);
    sql += QStringLiteral("ORDER BY ") + (clicada.isEmpty() ? ordem : clicada) + QStringLiteral(", P.cdPessoa");

    ConsultaPreparada c(sql);
    c.param(QStringLiteral("texto"), padraoInicio(filtro.texto));
    return c;
}

ConsultaPreparada consultaRelatorioTransportadoras(int pessoa, bool soAtivos)
{
    QString sql = QStringLiteral(
        "SELECT P.cdPessoa, P.nmPessoa, E.nmLogradouro, E.dsBairro, E.dsCidade, E.dsUf, P.Existir, "
        "CASE WHEN P.Existir = 'F' THEN F.dsCpf ELSE J.CGC END AS dsDocumento, "
        "CASE WHEN P.Existir = 'F' THEN F.dsIdentidade ELSE J.dsInscricaoEstadual END AS dsDocumento2 "
        "FROM Pessoa P "
        "INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa "
        "INNER JOIN Transportadora T ON T.cdPessoa = P.cdPessoa "
        "LEFT JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa "
        "LEFT JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa "
        "WHERE P.Ser = 'P' ");
    sql += condicaoPessoa(pessoa);
    if (soAtivos)
        sql += QStringLiteral("AND P.dsAtivo = 'S' ");
    sql += QStringLiteral("ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    return ConsultaPreparada(sql);
}

} // namespace zv::cadastros
