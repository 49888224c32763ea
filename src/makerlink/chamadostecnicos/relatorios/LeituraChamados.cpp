/*
 * Reads the rows for the service-call reports. Most readers turn their filter into a Condicoes,
 * which gathers SQL fragments and bound values, append it to a fixed SELECT and copy each record
 * into a plain line structure. Two call lists share leLista, while the sheet, the unvisited
 * customers and the list page's printout have their own statements. The last functions turn stored
 * letters and times into report text.
 */
#include "makerlink/chamadostecnicos/relatorios/LeituraChamados.h"

#include "makerlink/chamadostecnicos/ListaChamados.h"
#include "platform/db/Consulta.h"

#include <QHash>
#include <QSqlDatabase>
#include <QTime>
#include <utility>

namespace zv::chamadostecnicos {

namespace {

// Conditions appended to a statement with their bound values: no value of the caller is ever
// written into the SQL text.
struct Condicoes {
    // Fragments that each begin with AND, so the statement they are appended to must already have
    // a WHERE.
    QString sql;
    // Parameter names without the colon, paired with their values.
    QList<std::pair<QString, QVariant>> valores;

    // The leading blank keeps each fragment apart from what stands before it.
    void acrescenta(const QString& texto) { sql += QLatin1Char(' ') + texto; }
    // The name must equal the placeholder written in texto, less its colon.
    void acrescenta(const QString& texto, const QString& nome, const QVariant& valor)
    {
        acrescenta(texto);
        valores.append({nome, valor});
    }
    // "<coluna> IN (:<prefixo>0, …)" with one bound value per code.
    void emLista(const QString& coluna, const QString& prefixo, const QList<int>& codigos)
    {
        // For the prefix "tipo" and the codes 4 and 9, the values bound are tipo0 = 4 and tipo1 =
        // 9. The callers return early on an empty list, so it does not get here.
        acrescenta(QStringLiteral("AND %1 %2").arg(coluna, zv::db::marcasIn(prefixo, codigos.size())));
        for (qsizetype i = 0; i < codigos.size(); ++i)
            valores.append({prefixo + QString::number(i), codigos.at(i)});
    }
    // The parameter names are fixed, so one Condicoes can hold one period. A call without a date
    // fails both comparisons and is left out.
    void periodo(const QString& coluna, const PeriodoChamados& p)
    {
        acrescenta(QStringLiteral("AND %1 >= :dtData1 AND %1 <= :dtData2").arg(coluna));
        valores.append({QStringLiteral("dtData1"), p.inicio});
        valores.append({QStringLiteral("dtData2"), p.fim});
    }
    // Changes nothing in the conditions, so the same set can run on more than one statement, as
    // leNaoVisitados does.
    void executa(zv::db::Consulta& q) const
    {
        for (const auto& [nome, valor] : valores)
            q.param(nome, valor);
        q.executa();
    }
};

QString texto(const zv::db::Consulta& q, const char* coluna) { return q.valor(QString::fromLatin1(coluna)).toString(); }
// A NULL column reads as 0.
int inteiro(const zv::db::Consulta& q, const char* coluna) { return q.valor(QString::fromLatin1(coluna)).toInt(); }
QDate data(const zv::db::Consulta& q, const char* coluna) { return zv::db::momentoDe(q.valor(QString::fromLatin1(coluna))).date(); }

void situacao(Condicoes& c, SituacaoRelatorio s)
{
    if (s == SituacaoRelatorio::Abertos)
        c.acrescenta(QStringLiteral("AND C.dsStatus = 'A'"));
    else if (s == SituacaoRelatorio::Fechados)
        c.acrescenta(QStringLiteral("AND C.dsStatus = 'F'"));
}

void tipo(Condicoes& c, TipoChamadoFiltro t)
{
    static const char* const letras[] = {nullptr, "P", "C", "R", "G"};
    if (const char* letra = letras[int(t)])
        c.acrescenta(QStringLiteral("AND C.dsTipo = '%1'").arg(QLatin1String(letra)));
}

// The call lists' columns over the call, its customer (with customer row and address) and its
// technician.
const QString SelecaoLista = QStringLiteral(
    "SELECT C.cdChamado, C.dtData, C.dsTipo, C.dsStatus, C.cdPessoa, P.nmPessoa, C.cdPessoa_1, F.nmFuncionario,"
    " C.dsContato, C.dtChegada, C.dtSaida, C.dsCausa, C.solucao"
    " FROM Chamado C"
    " JOIN Pessoa P ON P.cdPessoa = C.cdPessoa"
    " JOIN Cliente L ON L.cdPessoa = C.cdPessoa"
    " JOIN Endereco E ON E.cdPessoa = P.cdPessoa"
    " JOIN Funcionario F ON F.cdPessoa = C.cdPessoa_1"
    " WHERE 1 = 1");

// The conditions may use the aliases of SelecaoLista, such as C for the call and L for the
// customer row; its WHERE 1 = 1 lets each begin with AND. The joins are inner, so a call whose
// customer has no address row does not appear.
QList<LinhaChamado> leLista(const QSqlDatabase& db, const Condicoes& c)
{
    zv::db::Consulta q(db);
    // Undated calls come first, and the number settles the order within one date.
    q.prepara(SelecaoLista + c.sql + QStringLiteral(" ORDER BY C.dtData NULLS FIRST, C.cdChamado"));
    c.executa(q);
    QList<LinhaChamado> linhas;
    while (q.proxima()) {
        LinhaChamado l;
        l.cdChamado = inteiro(q, "cdChamado");
        l.data = data(q, "dtData");
        l.tipo = texto(q, "dsTipo");
        l.status = texto(q, "dsStatus");
        l.cdCliente = inteiro(q, "cdPessoa");
        l.cliente = texto(q, "nmPessoa");
        l.cdTecnico = inteiro(q, "cdPessoa_1");
        l.tecnico = texto(q, "nmFuncionario");
        l.contato = texto(q, "dsContato");
        l.dtChegada = data(q, "dtChegada");
        l.dtSaida = data(q, "dtSaida");
        l.causa = texto(q, "dsCausa");
        l.solucao = texto(q, "solucao");
        linhas.append(l);
    }
    return linhas;
}

} // namespace

// Adds the name of the customer's type and the address parts to the call. An unknown number gives
// an empty list.
QList<LinhaFichaChamado> leFichaChamado(const QSqlDatabase& db, int cdChamado)
{
    zv::db::Consulta q(db);
    q.prepara(QStringLiteral(
        "SELECT C.cdChamado, C.dtData, C.hrmarcada, C.dsTipo, C.dsStatus, C.cdPessoa, P.nmPessoa, F.nmFuncionario,"
        " E.nmLogradouro, E.nrNumero, E.dsComplemento, E.dsBairro, E.dsCidade, E.dsUf, E.dsCep,"
        " C.dsContato, C.dsCausa, C.solucao, T.nmTipo"
        " FROM Chamado C"
        " JOIN Pessoa P ON P.cdPessoa = C.cdPessoa"
        " JOIN Cliente L ON L.cdPessoa = C.cdPessoa"
        " JOIN TpCliente T ON T.cdCodigo = L.cdCodigo"
        " JOIN Endereco E ON E.cdPessoa = P.cdPessoa"
        " JOIN Funcionario F ON F.cdPessoa = C.cdPessoa_1"
        " WHERE C.cdChamado = :cdChamado ORDER BY C.cdChamado"));
    q.param(QStringLiteral("cdChamado"), cdChamado).executa();
    QList<LinhaFichaChamado> linhas;
    while (q.proxima()) {
        LinhaFichaChamado l;
        l.cdChamado = inteiro(q, "cdChamado");
        l.data = data(q, "dtData");
        l.hrMarcada = texto(q, "hrmarcada");
        l.tipo = texto(q, "dsTipo");
        l.status = texto(q, "dsStatus");
        l.cdCliente = inteiro(q, "cdPessoa");
        l.cliente = texto(q, "nmPessoa");
        l.tecnico = texto(q, "nmFuncionario");
        l.rua = texto(q, "nmLogradouro");
        l.numero = texto(q, "nrNumero");
        l.complemento = texto(q, "dsComplemento");
        l.bairro = texto(q, "dsBairro");
        l.cidade = texto(q, "dsCidade");
        l.uf = texto(q, "dsUf");
        l.cep = texto(q, "dsCep");
        l.contato = texto(q, "dsContato");
        l.causa = texto(q, "dsCausa");
        l.solucao = texto(q, "solucao");
        l.nmTipo = texto(q, "nmTipo");
        linhas.append(l);
    }
    return linhas;
}

QStringList telefonesCliente(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::Consulta q(db);
    q.prepara(QStringLiteral("SELECT nmTelefone FROM Telefone WHERE cdPessoa = :cdPessoa ORDER BY cdTelefone"));
    q.param(QStringLiteral("cdPessoa"), cdPessoa).executa();
    QStringList fones;
    while (q.proxima())
        fones << q.valor(0).toString();
    return fones;
}

// The period and the situation apply to every option; the switch then adds only the conditions of
// the chosen one, so codes left in the filter from another option have no effect.
QList<LinhaChamado> leRelChamados(const QSqlDatabase& db, const FiltroRelChamados& filtro)
{
    // No type ticked selects no call (an empty IN list is no statement at all).
    if (filtro.opcao == OpcaoRelChamados::TipoClienteVisitados && filtro.tiposCliente.isEmpty())
        return {};
    Condicoes c;
    c.periodo(QStringLiteral("C.dtData"), filtro.periodo);
    situacao(c, filtro.situacao);
    switch (filtro.opcao) {
    case OpcaoRelChamados::Cliente:
        c.acrescenta(QStringLiteral("AND C.cdPessoa = :cdPessoa"), QStringLiteral("cdPessoa"), filtro.cdCliente);
        break;
    case OpcaoRelChamados::Tecnico:
        c.acrescenta(QStringLiteral("AND C.cdPessoa_1 = :cdPessoa_1"), QStringLiteral("cdPessoa_1"), filtro.cdTecnico);
        break;
    case OpcaoRelChamados::ClienteTecnico:
        c.acrescenta(QStringLiteral("AND C.cdPessoa = :cdPessoa"), QStringLiteral("cdPessoa"), filtro.cdCliente);
        c.acrescenta(QStringLiteral("AND C.cdPessoa_1 = :cdPessoa_1"), QStringLiteral("cdPessoa_1"), filtro.cdTecnico);
        break;
    case OpcaoRelChamados::TipoClienteVisitados:
        // Tests the type on the customer's row, not on the call.
        c.emLista(QStringLiteral("L.cdCodigo"), QStringLiteral("tipo"), filtro.tiposCliente);
        break;
    case OpcaoRelChamados::Todos:
        break;
    }
    return leLista(db, c);
}

// Works in two passes: the first lists the customers in name order, the second fills in the latest
// call of those that have one. A customer who never had a call stays in the list.
QList<LinhaNaoVisitado> leNaoVisitados(const QSqlDatabase& db, const FiltroNaoVisitados& filtro)
{
    if (filtro.tiposCliente.isEmpty())
        return {};
    // The customers: active, of a ticked type, without a call of any status dated in the period.
    Condicoes c;
    c.emLista(QStringLiteral("L.cdCodigo"), QStringLiteral("tipo"), filtro.tiposCliente);
    c.acrescenta(QStringLiteral("AND NOT EXISTS (SELECT 1 FROM Chamado V WHERE V.cdPessoa = P.cdPessoa"
                                " AND V.dtData >= :dtData1 AND V.dtData <= :dtData2)"));
    // Bound by hand because the period belongs inside the subquery; periodo would add it to the
    // outer statement.
    c.valores.append({QStringLiteral("dtData1"), filtro.periodo.inicio});
    c.valores.append({QStringLiteral("dtData2"), filtro.periodo.fim});
    // Both statements below embed this text with its placeholders, so both must be run through
    // c.executa.
    const QString clientes = QStringLiteral(" FROM Pessoa P JOIN Cliente L ON L.cdPessoa = P.cdPessoa WHERE P.dsAtivo = 'S'") + c.sql;

    QList<LinhaNaoVisitado> linhas;
    // Maps a customer's code to its index in linhas. An index stays valid while the list grows,
    // where a pointer could not.
    QHash<int, qsizetype> posicao;
    zv::db::Consulta q(db);
    q.prepara(QStringLiteral("SELECT P.cdPessoa, P.nmPessoa") + clientes + QStringLiteral(" ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    c.executa(q);
    while (q.proxima()) {
        LinhaNaoVisitado l;
        l.cdPessoa = inteiro(q, "cdPessoa");
        l.nome = texto(q, "nmPessoa");
        posicao.insert(l.cdPessoa, linhas.size());
        linhas.append(l);
    }

    // Their latest call each: by arrival date, calls never settled (no arrival) after the settled.
    zv::db::Consulta u(db);
    // The sort puts the wanted call first within each customer. With arrivals on 3 May and 10 May
    // and one call not yet settled, the one of 10 May leads; among unsettled calls alone, the
    // latest call date does, then the highest number.
    u.prepara(QStringLiteral("SELECT C.cdPessoa, C.dtChegada, C.dsCausa, C.solucao FROM Chamado C"
                             " WHERE C.cdPessoa IN (SELECT P.cdPessoa") +
              clientes +
              QStringLiteral(") ORDER BY C.cdPessoa NULLS FIRST, CASE WHEN C.dtChegada IS NULL THEN 1 ELSE 0 END NULLS FIRST,"
                             " C.dtChegada DESC NULLS LAST, C.dtData DESC NULLS LAST, C.cdChamado DESC"));
    c.executa(u);
    while (u.proxima()) {
        LinhaNaoVisitado& l = linhas[posicao.value(inteiro(u, "cdPessoa"))];
        // The first row of a customer has already been taken; the older ones are passed over.
        if (l.temChamado)
            continue;
        l.temChamado = true;
        l.ultimaVisita = data(u, "dtChegada");
        l.motivo = texto(u, "dsCausa");
        l.solucao = texto(u, "solucao");
    }
    return linhas;
}

QList<LinhaChamado> leListagemEmail(const QSqlDatabase& db, const FiltroListagemEmail& filtro)
{
    Condicoes c;
    c.periodo(QStringLiteral("C.dtData"), filtro.periodo);
    situacao(c, filtro.situacao);
    tipo(c, filtro.tipo);
    // Cliente uses only the customer's code, Tecnico only the technician's, and ClienteTecnico
    // both. A code the option does not use is ignored even when it is set.
    const bool cliente = filtro.opcao != OpcaoListagemEmail::Tecnico;
    const bool tecnico = filtro.opcao != OpcaoListagemEmail::Cliente;
    if (cliente && filtro.cdCliente)
        c.acrescenta(QStringLiteral("AND C.cdPessoa = :cdPessoa"), QStringLiteral("cdPessoa"), *filtro.cdCliente);
    if (tecnico && filtro.cdTecnico)
        c.acrescenta(QStringLiteral("AND C.cdPessoa_1 = :cdPessoa_1"), QStringLiteral("cdPessoa_1"), *filtro.cdTecnico);
    return leLista(db, c);
}

QList<LinhaListaChamado> leListaChamados(const QSqlDatabase& db, const FiltroListaChamados& filtro)
{
    // The list page's own statement, with the e-mail register's options.
    zv::db::Consulta q(db);
    // montaLista writes the statement and binds the filter, so the query is only executed here.
    // The columns below are read by the captions that statement gives them, accents included.
    montaLista(q, filtro, {true, true});
    q.executa();
    QList<LinhaListaChamado> linhas;
    while (q.proxima()) {
        LinhaListaChamado l;
        l.cdChamado = q.valor(QStringLiteral("Número")).toInt();
        l.data = zv::db::momentoDe(q.valor(QStringLiteral("Data"))).date();
        l.hrMarcada = q.valor(QStringLiteral("Hora_Marcada")).toString();
        l.hrEncerramento = q.valor(QStringLiteral("hrEncerramento")).toString();
        // Arrival and departure are reduced to their time of day; one that yields no valid time
        // gives an empty text.
        l.hrChegada = horaMinutoSemZeros(zv::db::momentoDe(q.valor(QStringLiteral("Hora_Chegada"))).time());
        l.hrSaida = horaMinutoSemZeros(zv::db::momentoDe(q.valor(QStringLiteral("Hora_Saida"))).time());
        l.tipo = q.valor(QStringLiteral("Tipo")).toString();
        l.status = q.valor(QStringLiteral("Status")).toString();
        l.cliente = q.valor(QStringLiteral("Cliente")).toString();
        l.tecnico = q.valor(QStringLiteral("Técnico")).toString();
        l.publicoPrivado = q.valor(QStringLiteral("dsPublicoPrivado")).toString();
        linhas.append(l);
    }
    return linhas;
}

// Any letter but "A" and "F" reads as cancelled, an empty one included. The leading blank makes "
// Aberto" as long as "Fechado".
QString textoStatusChamado(const QString& letra)
{
    if (letra == QLatin1String("A"))
        return QStringLiteral(" Aberto");
    if (letra == QLatin1String("F"))
        return QStringLiteral("Fechado");
    return QStringLiteral("Cancelado");
}

// "P" has no test of its own: it and any unknown letter give "Preventivo".
QString textoTipoChamado(const QString& letra)
{
    if (letra == QLatin1String("C"))
        return QStringLiteral("Corretivo");
    if (letra == QLatin1String("R"))
        return QStringLiteral("Remoto");
    if (letra == QLatin1String("G"))
        return QStringLiteral("Garantia");
    return QStringLiteral("Preventivo");
}

// Here the fallback is the corrective kind, so an unknown letter reads "Corret" in the short form
// but "Preventivo" in the long one.
QString textoTipoChamadoCurto(const QString& letra)
{
    if (letra == QLatin1String("P"))
        return QStringLiteral(" Prev");
    if (letra == QLatin1String("R"))
        return QStringLiteral("Remoto");
    if (letra == QLatin1String("G"))
        return QStringLiteral("Garant");
    return QStringLiteral("Corret");
}

// Neither part is padded: 09:05 becomes "9:5" and midnight "0:0".
QString horaMinutoSemZeros(const QTime& hora)
{
    return hora.isValid() ? QStringLiteral("%1:%2").arg(hora.hour()).arg(hora.minute()) : QString();
}

} // namespace zv::chamadostecnicos
