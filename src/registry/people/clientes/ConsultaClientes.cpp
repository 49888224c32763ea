/*
 * Builds the customer list's SQL from a filter snapshot and reads the small lists the screen's
 * combos need. Two column tables feed both the SELECT and the list of column names, so a column's
 * position means the same in the statement and in the grid. The filter conditions go into an inner
 * DISTINCT query, and an outer query orders its rows by the clicked column, the filter's own order
 * or the name. Values typed or chosen by the user are bound as parameters, and the flags set while
 * a condition is added decide which ones. The combo lists share one reader that expects a text and
 * a code in the first two columns.
 */
#include "people/clientes/ConsultaClientes.h"

#include "people/pessoas/LeituraPessoa.h"
#include "people/pessoas/ListaPessoas.h"
#include "platform/db/Consulta.h"

namespace zv::cadastros {

namespace {

// An entry is a source expression and its alias; a null alias keeps the column's own name. The
// order of entries is the order of the result's columns, which a title click relies on. The
// ordering below refers to aliases such as X.Código, X.Cliente and X.Outro, so renaming one means
// changing it there too.
const ColunaSelecao colunasDaConsultaClientes[] = {
    {"P.cdPessoa", "Código"},
    {"P.dsTipoRecebimento", nullptr},
    {"P.nmPessoa", "Cliente"},
    {"C.dsLimCredito", "Limite_Crédito"},
    {"P.dsEmail", nullptr},
    {"P.dsEmailNFe", nullptr},
    {"C.dsIsento", nullptr},
    {"P.Ser", nullptr},
    {"P.Existir", nullptr},
    {"P.dsHomePage", nullptr},
    {"P.dtCadastro", nullptr},
    {"P.dsUsuario", nullptr},
    {"P.dtAlteracao", nullptr},
    {"C.dsPreVenda", nullptr},
    {"C.vlDescVista", nullptr},
    {"C.vlDescPrazo", nullptr},
    {"P.dsIndIEDest", nullptr},
    {"P.dsAtivo", nullptr},
    // The notes as a text of at most 5000 characters.
    {"SUBSTR(P.dsMemo, 1, 5000)", "dsMemo"},
    {"C.dsPublicoPrivado", nullptr},
    {"C.dsExcluir", "Excluir"},
    {"COALESCE(P.vlComissao, 0)", "ComissaoCliente"},
    {"E.nmLogradouro", "Endereço"},
    {"E.dsComplemento", "Complemento"},
    {"C.dsMotivo", nullptr},
    {"C.dsRestricao", nullptr},
    {"C.dsAtacado", nullptr},
    {"C.dsVista", nullptr},
    {"C.dsLocalizacao", nullptr},
    {"E.dsBairro", "Bairro"},
    {"E.dsCidade", "Cidade"},
    {"E.dsCep", "CEP"},
    {"C.cdRegiao", nullptr},
    {"C.cdTabelaPreco", nullptr},
    {"R.dsRegiao", "Regiao"},
    {"E.nrNumero", nullptr},
    {"E.dsUf", "Estado"},
    {"C.cdCodigo", "TipCli"},
    {"C.nrDiaVenc", nullptr},
    {"F.nmRazao", "Outro"},
    {"C.nrDiaVenc2", nullptr},
    {"C.cdPessoa_1", nullptr},
    {"C.nrCartao", nullptr},
    {"C.cdMatriz", nullptr},
    {"C.dsFaturaUnica", nullptr},
    {"C.naoEmiteBoleto", nullptr},
    {"P.dsSUFRAMA", nullptr},
};

// The maintenance-contract columns of the one installation that keeps contracts.
const ColunaSelecao colunasContrato[] = {
    {"C.dsContrato", "Nr_Contrato"}, {"C.dtInicio", nullptr},  {"C.dtFim", nullptr},       {"C.nrVisitas", nullptr},
    {"C.tpStatus", nullptr},         {"C.dsEquipamentos", nullptr}, {"C.nrRamais", nullptr}, {"C.dsOutros", nullptr},
    {"C.cdTecnico", nullptr},        {"C.nrObjeto", nullptr},
};

} // namespace

QStringList itensFiltroClientes()
{
    return {QStringLiteral("Todos"),         QStringLiteral("Código"),          QStringLiteral("Nome"),
            QStringLiteral("Data de Nascimento"), QStringLiteral("Endereço"),   QStringLiteral("Bairro"),
            QStringLiteral("N° Telefone"),   QStringLiteral("CNPJ"),            QStringLiteral("CPF"),
            QStringLiteral("Cidade"),        QStringLiteral("Apelido"),         QStringLiteral("Região"),
            QStringLiteral("Sigla Estado"),  QStringLiteral("Razão Social"),    QStringLiteral("Cod Vendedor"),
            QStringLiteral("Email"),         QStringLiteral("Data de Cadastro"), QStringLiteral("Mês nascimento"),
            QStringLiteral("Tabela de Preço")};
}

// Walks the same tables in the same order as the SELECT, so an index into this list is also a
// column number of the result, provided contratos has the same value in both.
QStringList colunasClientes(bool contratos)
{
    QStringList r;
    for (const ColunaSelecao& c : colunasDaConsultaClientes)
        r << nomeColuna(c);
    if (contratos)
        for (const ColunaSelecao& c : colunasContrato)
            r << nomeColuna(c);
    return r;
}

ConsultaPreparada consultaClientes(const FiltroClientes& filtro)
{
    QStringList lista;
    for (const ColunaSelecao& c : colunasDaConsultaClientes)
        lista << selecaoColuna(c);
    // The contract columns come last, so the positions of the others do not depend on whether
    // contracts are kept.
    if (filtro.contratos)
        for (const ColunaSelecao& c : colunasContrato)
            lista << selecaoColuna(c);

    // The phone join serves the phone filter only; DISTINCT keeps one row per customer.
    QString sql = QStringLiteral("SELECT DISTINCT ") + lista.join(QStringLiteral(", "))
        + QStringLiteral(" FROM Pessoa P "
                         "LEFT JOIN Telefone T ON T.cdPessoa = P.cdPessoa "
                         "INNER JOIN Cliente C ON P.cdPessoa = C.cdPessoa "
                         "LEFT JOIN Endereco E ON P.cdPessoa = E.cdPessoa "
                         "LEFT JOIN P_Juridica F ON F.cdPessoa = P.cdPessoa "
                         "LEFT JOIN P_Fisica PF ON PF.cdPessoa = P.cdPessoa "
                         "LEFT JOIN Regiao R ON C.cdRegiao = R.cdRegiao "
                         "LEFT JOIN TabelaPreco TP ON TP.cdTabelaPreco = C.cdTabelaPreco "
                         "WHERE P.Ser = 'C' ");

    // The conditions are joined as plain text after the WHERE, so a piece has to begin with AND
    // and end with a blank.
    sql += condicaoPessoa(filtro.pessoa);
    sql += condicaoSituacao(filtro.situacao);
    if (filtro.atacado == 1)
        sql += QStringLiteral("AND C.dsAtacado = 'S' ");
    else if (filtro.atacado == 2)
        sql += QStringLiteral("AND C.dsAtacado = 'N' ");
    if (filtro.restricao)
        sql += QStringLiteral("AND C.dsRestricao = 'S' ");
    // Tests whether a type was given, not its value, so a code of 0 still filters.
    if (filtro.tipoCliente)
        sql += QStringLiteral("AND C.cdCodigo = :tipoCliente ");

    // The customers by name, in the reader's order.
    const QString PorNome = QStringLiteral("zv_ordem(X.Cliente)");
    // The added "%" makes a search by beginning: "Mar" becomes "Mar%". Typing "%silva" gives
    // "%silva%", which finds the text anywhere.
    const QString padrao = filtro.texto + QLatin1Char('%');
    QString texto = padrao;    // the pattern the condition binds as :texto
    bool codigo = false;       // :texto is a pattern of a code's digits (not compared folded)
    QString ordem;             // the filter's own order
    bool usaTexto = true;
    bool usaPeriodo = false;
    using F = CampoFiltroCliente;
    // A case adds its condition and records what has to be bound and how to order. usaTexto and
    // usaPeriodo must agree with the placeholders the case writes, because the binding at the end
    // goes by them.
    switch (F(filtro.campo)) {
    case F::Todos:
        usaTexto = false;
        break;
    case F::Codigo:
        // The code is compared as text, so "12" becomes "12%" and lists 12, 120 and 1234.
        sql += QStringLiteral("AND CAST(P.cdPessoa AS VARCHAR(10)) LIKE :texto ");
        codigo = true;
        ordem = QStringLiteral("X.Código");
        break;
    case F::Nome:
        sql += parecido(QStringLiteral("P.nmPessoa"));
        // The cut comes after the "%" was added. Up to 39 typed characters keep the wildcard; from
        // 40 on it is cut off and the first 40 characters must match without it.
        texto = padrao.left(40);
        ordem = PorNome;
        break;
    case F::DataNascimento:
        // BETWEEN includes both end dates. Customers without a birth date, companies among them,
        // drop out because a comparison with null does not hold.
        sql += QStringLiteral("AND PF.dtNascimento BETWEEN :inicio AND :fim ");
        usaTexto = false;
        usaPeriodo = true;
        ordem = PorNome;
        break;
    case F::Endereco:
        sql += parecido(QStringLiteral("E.nmLogradouro"));
        ordem = QStringLiteral("zv_ordem(X.Endereço), zv_ordem(X.Cliente)");
        break;
    case F::Bairro:
        sql += parecido(QStringLiteral("E.dsBairro"));
        ordem = QStringLiteral("zv_ordem(X.Bairro), X.Estado");
        break;
    case F::Telefone:
        // Without the COALESCE a customer with no telephone would give null and be left out even
        // by a pattern that matches everything. The price table filter does the same.
        sql += parecido(QStringLiteral("COALESCE(T.nmTelefone, '')"));
        ordem = PorNome;
        break;
    case F::Cnpj:
        sql += parecido(QStringLiteral("F.CGC"));
        ordem = PorNome;
        break;
    case F::Cpf:
        sql += parecido(QStringLiteral("PF.dsCpf"));
        ordem = PorNome;
        break;
    case F::Cidade:
        sql += parecido(QStringLiteral("E.dsCidade"));
        ordem = PorNome;
        break;
    case F::Apelido:
        // The nickname of a natural person, the contact name of a legal one.
        sql += parecido(QStringLiteral("CASE WHEN P.Existir = 'F' THEN PF.dsNaturalidade WHEN P.Existir = 'J' THEN F.nmContato END"));
        // Outro is the company name from P_Juridica. It is null for customers with no row there,
        // so those are ordered among themselves by name.
        ordem = QStringLiteral("zv_ordem(X.Outro), zv_ordem(X.Cliente)");
        break;
    case F::Regiao:
        sql += parecido(QStringLiteral("R.dsRegiao"));
        ordem = PorNome;
        break;
    case F::SiglaEstado:
        // The join to the address is a LEFT JOIN; this condition drops customers that have none.
        // The company name filter does the same with P_Juridica.
        sql += QStringLiteral("AND E.cdPessoa = P.cdPessoa ") + parecido(QStringLiteral("E.dsUf"));
        ordem = QStringLiteral("X.Estado, zv_ordem(X.Cliente)");
        break;
    case F::RazaoSocial:
        sql += QStringLiteral("AND F.cdPessoa = P.cdPessoa ") + parecido(QStringLiteral("F.nmRazao"));
        texto = padrao.left(40);
        break;
    case F::CodVendedor:
        // The code as typed: "12" is seller 12 only, "1%" every code starting with 1.
        sql += QStringLiteral("AND CAST(C.cdPessoa_1 AS VARCHAR(10)) LIKE :texto ");
        texto = filtro.texto;
        codigo = true;
        ordem = PorNome;
        break;
    case F::Email:
        // No order is set here, so the listing falls back to the name, as it does for the company
        // name, the registration date and the month of birth.
        sql += parecido(QStringLiteral("P.dsEmail"));
        break;
    case F::DataCadastro:
        sql += QStringLiteral("AND P.dtCadastro BETWEEN :inicio AND :fim ");
        usaTexto = false;
        usaPeriodo = true;
        break;
    case F::MesNascimento:
        sql += QStringLiteral("AND zv_mes(PF.dtNascimento) = :mes ");
        usaTexto = false;
        break;
    case F::TabelaPreco:
        sql += parecido(QStringLiteral("COALESCE(TP.nmTabelaPreco, '')"));
        ordem = PorNome;
        break;
    default:
        usaTexto = false;
        break;
    }

    // The distinct rows are ordered from outside, as the derived table X. A clicked column orders
    // every later listing, named by the list's own columns only (a name by its key); otherwise the
    // filter's order, by name where it has none.
    QString clicada;
    if (!filtro.ordemClicada.isEmpty()) {
        clicada = ordemDaColuna(colunasDaConsultaClientes, filtro.ordemClicada, QStringLiteral("X"));
        // The contract columns are tried only when they were selected, since X would not have them
        // otherwise. A name found in neither table leaves clicada empty, and the filter's order
        // applies.
        if (clicada.isEmpty() && filtro.contratos)
            clicada = ordemDaColuna(colunasContrato, filtro.ordemClicada, QStringLiteral("X"));
    }
    // The code at the end settles ties, so equal names keep a steady order. With the district
    // filter and no clicked column the result ends in "ORDER BY zv_ordem(X.Bairro), X.Estado,
    // X.Código".
    sql = QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") X ORDER BY ")
          + (!clicada.isEmpty() ? clicada : !ordem.isEmpty() ? ordem : PorNome) + QStringLiteral(", X.Código");

    ConsultaPreparada c(sql);
    // Patterns for codes are bound as they stand, while other texts pass through padraoDigitado
    // first. Filters without :texto bind nothing here.
    if (usaTexto)
        c.param(QStringLiteral("texto"), codigo ? texto : padraoDigitado(texto));
    if (usaPeriodo) {
        c.param(QStringLiteral("inicio"), filtro.inicio);
        c.param(QStringLiteral("fim"), filtro.fim);
    }
    // "01" and "1" both bind 1. Text that is not a number binds 0, because toInt returns 0 when it
    // fails.
    if (F(filtro.campo) == F::MesNascimento)
        c.param(QStringLiteral("mes"), filtro.texto.trimmed().toInt());
    if (filtro.tipoCliente)
        c.param(QStringLiteral("tipoCliente"), *filtro.tipoCliente);
    return c;
}

namespace {

// Reads the first column as the text shown and the second as the code. Further columns are
// ignored, so a statement passed in must keep this order.
QList<TItemCliente> itens(const QSqlDatabase& db, const QString& sql)
{
    zv::db::Consulta q(db, sql);
    q.executa();
    QList<TItemCliente> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1)});
    return r;
}

} // namespace

QList<TItemCliente> itensLista(const QSqlDatabase& db, ListaCliente lista)
{
    switch (lista) {
    case ListaCliente::Regioes:
        return itens(db, QStringLiteral("SELECT dsRegiao, cdRegiao FROM Regiao ORDER BY zv_ordem(dsRegiao), cdRegiao"));
    case ListaCliente::TabelasPreco:
        return itens(db, QStringLiteral("SELECT nmTabelaPreco, cdTabelaPreco, dsAtivo FROM TabelaPreco ORDER BY zv_ordem(nmTabelaPreco), cdTabelaPreco"));
    case ListaCliente::Estados:
        // The state's abbreviation is selected twice because it serves as both text and code.
        return itens(db, QStringLiteral("SELECT dsUf, dsUf FROM Estado ORDER BY dsUf"));
    // Leaves the switch for the return below, which also serves a value outside the listed ones,
    // so the function returns a list on every path.
    case ListaCliente::TiposCliente:
        break;
    }
    return itens(db, QStringLiteral("SELECT nmTipo, cdCodigo FROM TpCliente ORDER BY zv_ordem(nmTipo), cdCodigo"));
}

// Sellers are found by job title, folded and compared with two lower-case names, among people
// whose Ser is 'U'. With soAtivos false the inactive ones come too, so a seller who has since been
// deactivated can still be found in the list.
QList<TItemCliente> vendedores(const QSqlDatabase& db, bool soAtivos)
{
    QString sql = QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Funcionario F ON P.cdPessoa = F.cdPessoa "
                                 "INNER JOIN Cargo C ON F.cdCargo = C.cdCargo "
                                 "WHERE zv_fold(C.nmCargo) IN ('vendedor', 'atendente') AND P.Ser = 'U' ");
    if (soAtivos)
        sql += QStringLiteral("AND P.dsAtivo = 'S' ");
    // People with the same name are put in order by their code.
    sql += QStringLiteral("ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    return itens(db, sql);
}

QString inscricaoMunicipal(const QSqlDatabase& db, const QVariant& codigo)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsInscricaoMunicipal FROM Cliente WHERE cdPessoa = :codigo"));
    q.param(QStringLiteral("codigo"), codigo);
    q.executa();
    // An unknown customer and one without a registration both give an empty string, so the caller
    // can't tell them apart.
    return q.proxima() ? q.valor(0).toString() : QString();
}

} // namespace zv::cadastros
