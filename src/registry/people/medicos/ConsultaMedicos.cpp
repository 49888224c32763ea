/*
 * Builds the doctor and patient list as SQL text with bound values. One column table feeds the
 * select list, the column names and the order by a clicked title, so the three stay in step. The
 * filter field picks the condition and a default order, a clicked column may replace that order,
 * and only the parameters the chosen condition names are bound.
 */
#include "people/medicos/ConsultaMedicos.h"

#include "people/pessoas/ListaPessoas.h"

namespace zv::cadastros {

namespace {

// The aliases are also used by the screen, which reads "Código" and "Cadastrado" by name and lists
// its visible columns by them. The order counts too, as a clicked title is found by its position
// here.
const ColunaSelecao selecaoMedicos[] = {
    {"P.cdPessoa", "Código"},
    {"F.dsInscricaoEstadual", "CRM"},
    {"P.nmPessoa", nullptr},
    {"CASE P.Ser WHEN 'M' THEN 'Médico' WHEN 'X' THEN 'Paciente' END", "Cadastrado"},
    {"F.dsCpf", "CPF"},
    {"F.dsIdentidade", "RG"},
    {"F.dtNascimento", "Data_Nascimento"},
    {"F.dsNaturalidade", nullptr},
    {"E.nmLogradouro", "Endereço"},
    {"E.dsComplemento", "Complemento"},
    {"E.dsBairro", "Bairro"},
    {"E.dsCidade", "Cidade"},
    {"E.dsCep", "CEP"},
    {"E.dsUf", "Estado"},
    {"P.dsAtivo", nullptr},
    {"P.dsMemo", nullptr},
    {"P.Ser", nullptr},
    {"P.Existir", nullptr},
    {"P.dsEmail", nullptr},
    {"P.dtCadastro", nullptr},
};

} // namespace

QStringList itensFiltroMedicos()
{
    return {QStringLiteral("Todos"), QStringLiteral("Nome"), QStringLiteral("CRM"), QStringLiteral("Data_Nascimento")};
}

QStringList colunasMedicos()
{
    return nomesColunas(selecaoMedicos);
}

ConsultaPreparada consultaMedicos(const FiltroMedicos& filtro)
{
    using C = CampoFiltroMedico;
    // The inner joins leave out a person who lacks an address or a natural-person row.
    QString sql = QStringLiteral("SELECT ") + listaSelecao(selecaoMedicos)
        + QStringLiteral(" FROM Pessoa P "
                         "INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa "
                         "INNER JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa "
                         "WHERE P.Ser IN ('M', 'X') ");
    // The code after the name settles ties, so people of the same name keep a fixed order.
    QString ordem = QStringLiteral("zv_ordem(P.nmPessoa), P.cdPessoa");
    QString parametro;
    switch (C(filtro.campo)) {
    case C::Nome:
        sql += parecido(QStringLiteral("P.nmPessoa"), QStringLiteral("NOME"));
        parametro = QStringLiteral("NOME");
        break;
    case C::CRM:
        sql += parecido(QStringLiteral("F.dsInscricaoEstadual"), QStringLiteral("CRM"));
        parametro = QStringLiteral("CRM");
        ordem = QStringLiteral("zv_ordem(F.dsInscricaoEstadual), P.cdPessoa");
        break;
    case C::DataNascimento:
        // Whole days, whatever time part an engine keeps with the date.
        sql += QStringLiteral("AND F.dtNascimento >= :DATA1 AND F.dtNascimento < :DATA2 ");
        break;
    case C::Todos:
    default:
        break;
    }
    // A clicked column is named by the list's own columns only (a name by its key).
    if (const QString clicada = filtro.ordemClicada.isEmpty() ? QString() : ordemDaColuna(selecaoMedicos, filtro.ordemClicada);
        !clicada.isEmpty())
        sql += QStringLiteral("ORDER BY %1, P.cdPessoa").arg(clicada);
    else
        sql += QStringLiteral("ORDER BY ") + ordem;

    ConsultaPreparada c(sql);
    if (!parametro.isEmpty())
        c.param(parametro, padraoInicio(filtro.texto));
    if (C(filtro.campo) == C::DataNascimento) {
        c.param(QStringLiteral("DATA1"), filtro.data1);
        // The day after the last one, matched with "<", keeps the last day whole: 30/09/1999 in
        // both dates asks for >= 30/09/1999 and < 01/10/1999.
        c.param(QStringLiteral("DATA2"), filtro.data2.addDays(1));
    }
    return c;
}

} // namespace zv::cadastros
