/*
 * Plans the preventive visits of customer contracts, hands them over as calls and builds the
 * contract report's statement. The visits take two steps: escolheClientes reads the database and
 * puts the questions, then its list goes to gravaChamados, which turns each customer's type and
 * the shared plan into dates through datasVisitas and writes them in one transaction. No state is
 * kept between the two, so the caller carries the list and the plan across. The report statement
 * stands apart: it is returned with its bound values, and running it is left to the caller.
 */
#include "people/clientes/ContratosCliente.h"

#include "people/parametros/CamposParametros.h"

#include "domain/posvenda/DAOChamado.h"
#include "platform/core/Erro.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

namespace zv::cadastros {

// A caption's position is the number kept in Cliente.tpStatus, so moving or inserting one changes
// what stored rows mean. The report's status filter counts on the same order, shifted by one.
QStringList itensStatusContrato()
{
    return {QStringLiteral("Sem Contrato"), QStringLiteral("Aberto"), QStringLiteral("Garantia"),
            QStringLiteral("A Cobrar"),     QStringLiteral("Fechado"), QStringLiteral("Cancelado")};
}

bool contratosClientes() { return instalacaoListada(QStringLiteral("ClienteContratos")); }

namespace contratos {

QList<QDate> datasVisitas(int tipoCliente, const QDate& inicio, const QDate& fim, int visitas, const QDate& hoje)
{
    QList<QDate> datas;
    // This also keeps a zero divisor away from the interval division below.
    if (visitas <= 0)
        return datas;
    if (tipoCliente == 2 || tipoCliente == 3) {
        // Quarterly: the first of March, June, September or December after today.
        QDate d(hoje.year(), 3, 1);
        // A visit is never planned for today: on 1 June the loop passes 1 March and 1 June and
        // stops at 1 September; from 1 December on it reaches 1 March of the next year.
        while (d <= hoje)
            d = d.addMonths(3);
        for (int i = 0; i < visitas; ++i, d = d.addMonths(3))
            datas << d;
        return datas;
    }
    if (!inicio.isValid() || !fim.isValid())
        return datas;
    // Whole days, the remainder dropped. From 10 January to 31 December of a non-leap year with 4
    // visits: 355 / 4 = 88. 10 January + 88 is 8 April, pulled back to 1 April; the next step
    // starts from there, giving 1 June, 1 August and 1 October.
    const qint64 intervalo = inicio.daysTo(fim) / visitas;
    QDate corrente = inicio;
    for (int i = 0; i < visitas; ++i) {
        corrente = corrente.addDays(intervalo);
        corrente = QDate(corrente.year(), corrente.month(), 1);
        datas << (corrente > fim ? fim : corrente);
    }
    return datas;
}

// One row is enough for a yes. The inner join on cdPessoa_1 drops calls where that column is null
// or names no Funcionario row.
bool existeChamadoAberto(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT C.dtData AS Data, C.hrmarcada AS Hora_Marcada, P.nmPessoa FROM Chamado C "
                                          "INNER JOIN Funcionario F ON C.cdPessoa_1 = F.cdPessoa "
                                          "INNER JOIN Pessoa P ON C.cdPessoa = P.cdPessoa "
                                          "WHERE C.dsStatus = 'A' AND C.cdPessoa = :cdPessoa AND C.dsTipo = 'P'"));
    q.param(QStringLiteral("cdPessoa"), cdPessoa);
    q.executa();
    return q.proxima();
}

QList<TClienteVisitas> clientesMesmoTipo(const QSqlDatabase& db, int cdCodigo, int cdPessoa)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT DISTINCT C.cdCodigo, T.nmTipo, C.cdPessoa, P.nmPessoa FROM Cliente C "
                                          "INNER JOIN TpCliente T ON C.cdCodigo = T.cdCodigo "
                                          "INNER JOIN Pessoa P ON P.cdPessoa = C.cdPessoa "
                                          "WHERE C.cdCodigo = :cdCodigo AND C.cdPessoa <> :cdPessoa ORDER BY C.cdPessoa"));
    q.executa({{"cdCodigo", cdCodigo}, {"cdPessoa", cdPessoa}});
    QList<TClienteVisitas> r;
    // The values are read by position in the SELECT and stored in the field order of
    // TClienteVisitas: code, name, type.
    while (q.proxima())
        r.append({q.valor(2).toInt(), q.valor(3).toString(), q.valor(0).toInt()});
    return r;
}

QString perguntaChamadoAberto(const QString& nome)
{
    return QStringLiteral("Já existe chamados abertos para o cliente ") + nome + QStringLiteral("! \nDeseja cadastrar mesmo assim?");
}

QString perguntaMesmoTipo(int quantidade, const QString& nomeTipo)
{
    // The name is filled in last, so a percent sign inside it is not taken for a marker.
    return QStringLiteral("Atenção! Existem %1 clientes do tipo %2!\nDeseja cadastrar esse mesmo contrato para todos esses clientes?")
        .arg(quantidade)
        .arg(nomeTipo);
}

QList<TClienteVisitas> escolheClientes(const QSqlDatabase& db, const TClienteVisitas& cliente, const QString& nomeTipo,
                                       const std::function<bool(const QString&, const QString&)>& pergunta)
{
    const QString atencao = QStringLiteral("Atenção");
    // The short circuit keeps the question for customers with an open call; the others are
    // accepted silently.
    const auto aceita = [&](const TClienteVisitas& c) {
        return !existeChamadoAberto(db, c.cdPessoa) || pergunta(perguntaChamadoAberto(c.nome), atencao);
    };
    QList<TClienteVisitas> escolhidos;
    if (aceita(cliente))
        escolhidos << cliente;
    // Whatever the answer for this customer, the others of its type are offered the same contract.
    const QList<TClienteVisitas> outros = clientesMesmoTipo(db, cliente.tipo, cliente.cdPessoa);
    if (!outros.isEmpty() && pergunta(perguntaMesmoTipo(int(outros.size()), nomeTipo), QStringLiteral("Confirmação")))
        for (const TClienteVisitas& c : outros)
            if (aceita(c))
                escolhidos << c;
    return escolhidos;
}

int gravaChamados(const QSqlDatabase& db, const QList<TClienteVisitas>& clientes, const TPlanoVisitas& plano, const QDate& hoje)
{
    int gravados = 0;
    try {
        QList<TVisitaChamado> visitas;
        // Code 0 means no technician and becomes a null value, so no call points at a person 0.
        const QVariant tecnico = plano.cdTecnico != 0 ? QVariant(plano.cdTecnico) : QVariant();
        // The dates depend on the customer's own type, so they are worked out per customer: 3
        // customers with 4 visits each give 12 entries.
        for (const TClienteVisitas& c : clientes)
            for (const QDate& data : datasVisitas(c.tipo, plano.inicio, plano.fim, plano.visitas, hoje))
                visitas << TVisitaChamado{c.cdPessoa, tecnico, data, c.nome};
        zv::db::Transacao t(db);
        TDAOChamado::InsereVisitas(t, visitas);
        gravados = int(visitas.size());
        t.confirma();
    } catch (const std::exception& e) {
        // The transaction is local to the try block, so it has already ended when the error is
        // logged.
        RegistraErro(QString::fromLatin1(ClasseMetodoChamados), zv::detalheDe(e));
        throw zv::Erro(zv::mensagemDe(e), zv::detalheDe(e));
    }
    return gravados;
}

ConsultaPreparada consultaRelatorioContratos(int status, std::optional<int> nrObjeto, bool periodoFinal, const QDate& inicio,
                                             const QDate& fim)
{
    ConsultaPreparada c(QStringLiteral(
        "SELECT P.cdPessoa AS Código, P.nmPessoa AS Cliente, C.dsLimCredito AS Limite_Crédito, P.dsEmail, P.Ser, P.Existir, "
        "P.dsHomePage, P.dtCadastro, P.dsAtivo, P.dsMemo, C.dsPublicoPrivado, C.dsExcluir AS Excluir, "
        "E.nmLogradouro AS Endereço, E.dsComplemento AS Complemento, E.dsBairro AS Bairro, E.dsCidade AS Cidade, "
        "E.dsCep AS CEP, E.dsUf AS Estado, C.dsContrato, C.dtInicio, C.dtFim, C.nrVisitas, C.tpStatus, C.dsEquipamentos, "
        "C.nrRamais, C.dsOutros, C.cdTecnico, C.nrObjeto "
        "FROM Pessoa P INNER JOIN Cliente C ON P.cdPessoa = C.cdPessoa INNER JOIN Endereco E ON P.cdPessoa = E.cdPessoa "
        "WHERE P.Ser = 'C' "));
    if (status > 0) {
        c << QStringLiteral("AND C.tpStatus = :tpStatus ");
        c.param(QStringLiteral("tpStatus"), status - 1);
    }
    if (nrObjeto) {
        c << QStringLiteral("AND C.nrObjeto = :nrObjeto ");
        c.param(QStringLiteral("nrObjeto"), *nrObjeto);
    }
    // A contract whose chosen date is null fails both comparisons and is left out of the report.
    c << (periodoFinal ? QStringLiteral("AND C.dtFim >= :DTINICIO AND C.dtFim <= :DTFIM ")
                       : QStringLiteral("AND C.dtInicio >= :DTINICIO AND C.dtInicio <= :DTFIM "));
    c.param(QStringLiteral("DTINICIO"), inicio);
    c.param(QStringLiteral("DTFIM"), fim);
    c << QStringLiteral("ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    return c;
}

} // namespace contratos
} // namespace zv::cadastros
