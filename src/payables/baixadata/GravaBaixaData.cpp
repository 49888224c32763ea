#include "payables/baixadata/GravaBaixaData.h"

#include "domain/caixa/DAOMovConta.h"
#include "domain/documentos/DAOBaixaParcela.h"
#include "frame/data/LogEventos.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Transacao.h"

#include <QTime>
#include <iterator>

namespace zv::pagar {

namespace {

struct FormaBaixaDataInfo {
    const char* nome;
    const char* extenso;
    const char* tPag; // null: none
};

const FormaBaixaDataInfo FormasBaixaData[] = {
    {"Dinheiro", "Dinheiro", nullptr},
    {"CH a Vista", "Ch a Vista", nullptr},
    {"CH a Prazo", "Ch a Prazo", nullptr},
    {"Dep Bancário", "Depóst Bancário", "16"},
    {"Dup. ou Boleto", "Dupl Banco", nullptr},
    {"Pix", "Depóst Bancário", "17"},
    {"Transferência", "Depóst Bancário", "18"},
};
constexpr int QuantidadeFormasBaixaData = int(std::size(FormasBaixaData));

QVariant nuloBaixaData(QMetaType::Type t) { return QVariant(QMetaType(t)); }

namespace {

// "12, 13, 14": the receipts a settlement wrote, as its lost-COMMIT look-up names them.
QString numerosRecibos(const QList<int>& recibos)
{
    QStringList r;
    for (int n : recibos)
        r << QString::number(n);
    return r.join(QStringLiteral(", "));
}

} // namespace

QString conflitoBaixaData(const LinhaBaixaData& l)
{
    return QStringLiteral("A parcela %1 do lançamento %2 foi baixada ou alterada em outra estação depois de listada. "
                          "Nada foi gravado: liste as parcelas novamente.")
        .arg(l.documento.trimmed(), l.lancamento.trimmed());
}

} // namespace

QStringList formasBaixaData()
{
    QStringList r;
    for (const FormaBaixaDataInfo& f : FormasBaixaData)
        r << QString::fromUtf8(f.nome);
    return r;
}

bool formaBancariaBaixaData(int forma)
{
    return forma >= 0 && forma < QuantidadeFormasBaixaData && FormasBaixaData[forma].tPag != nullptr;
}

QString recusaBaixaData(const ConferenciaBaixaData& c)
{
    if (c.valorSelecionado.ehZero())
        return QStringLiteral("Você deverá selecionar pelo menos um documento para baixa.");
    if (c.forma < 0 || c.forma >= QuantidadeFormasBaixaData)
        return QStringLiteral("Você deverá selecionar uma forma de pagamento.");
    // A bank form needs an account of the list: a typed one would write no bank movement.
    if (c.controleBancario && formaBancariaBaixaData(c.forma) && (c.textoConta.trimmed().isEmpty() || !c.contaDaLista))
        return QStringLiteral("É obrigatório a seleção de uma conta corrente.");
    return {};
}

QList<int> efetuaBaixaData(const QSqlDatabase& db, const PedidoGravaBaixaData& p)
{
    if (p.forma < 0 || p.forma >= QuantidadeFormasBaixaData)
        throw zv::Erro(QStringLiteral("Você deverá selecionar uma forma de pagamento."));
    const FormaBaixaDataInfo& forma = FormasBaixaData[p.forma];
    const bool paga = modoPagamento(p.vTipo);
    const QString sep = QStringLiteral("|");
    const QString contaCredito = cortaCaracteres(PegaCampo(p.linhaConta, sep, 3), 20);
    const QString nrConta = PegaCampo(p.linhaConta, sep, 1);
    const bool movimentaConta = p.controleBancario && p.contaDaLista && !nrConta.isEmpty();
    const QString banco = PegaCampo(p.linhaBanco, sep, 1);
    QVariant participante = nuloBaixaData(QMetaType::Int);
    if (forma.tPag && !banco.isEmpty()) {
        bool ok = false;
        const int cdBanco = banco.toInt(&ok);
        if (ok)
            participante = cdBanco;
    }

    QList<int> recibos;
    zv::db::Transacao t(db);
    {
        QList<TDAOBaixaParcela::ChaveParcela> escritas;
        for (const LinhaBaixaData& l : p.linhas)
            escritas.append({l.lancamento, l.cdPessoa, l.documento, l.status});
        TDAOBaixaParcela::carimbaDocumentos(db, escritas);
    }
    for (const LinhaBaixaData& l : p.linhas) {
        const zv::Currency valor = l.saldoMostrado();
        const int recibo = TDAOBaixaParcela::insereRecibo(db, l.cdPessoa, p.dtBaixa, {}, valor, QString());
        // Only while the instalment is still open with the balance listed: a second workstation
        // confirming the same list pays nothing twice.
        if (!TDAOBaixaParcela::quita(db, {l.lancamento, l.cdPessoa, l.documento, l.status}, l.saldo, valor, p.dtBaixa))
            throw zv::Erro(conflitoBaixaData(l));

        TDAOBaixaParcela::ItemRecibo item;
        item.nrRecibo = recibo;
        item.dsLancamento = l.lancamento;
        item.dsDocumento = l.documento;
        item.vlPagamento = valor;
        item.dtEmissaoDoc = l.emissao;
        item.dtVencimentoDoc = l.vencimento;
        item.vlAcrescimo = l.acrescimo;
        item.vlDesconto = l.desconto;
        item.vlValorParcela = l.valor;
        item.cdPessoa = l.cdPessoa;
        item.dsStatus = l.status;
        TDAOBaixaParcela::insereItemRecibo(db, item);

        TDAOBaixaParcela::LinhaCaixa c;
        c.dsLancamento = l.lancamento;
        c.cdPessoa = l.cdPessoa;
        c.dsStatus = l.status;
        c.cdOperador = p.operador;
        c.dtData = p.dtData;
        c.nrRecibo = recibo;
        c.vlValor = valor;
        c.dsDebCred = paga ? QStringLiteral("D") : QStringLiteral("C");
        c.dsCaixa = paga ? QStringLiteral("Pagamento de Contas") : QStringLiteral("Recebimento de Contas");
        c.dsExtenso = QString::fromUtf8(forma.extenso);
        c.dtEfetiva = QDateTime(p.dtBaixa, QTime(0, 0));
        c.cdTurno = p.turno;
        c.dsContaCredito = contaCredito.isEmpty() ? nuloBaixaData(QMetaType::QString) : QVariant(contaCredito);
        c.dstPag = forma.tPag ? QVariant(QString::fromLatin1(forma.tPag)) : nuloBaixaData(QMetaType::QString);
        c.cdParticipante = forma.tPag ? participante : nuloBaixaData(QMetaType::Int);
        TDAOBaixaParcela::insereCaixa(db, c);

        if (movimentaConta) {
            TDAOMovConta::Movimento m;
            m.nrConta = nrConta;
            m.dtdata = p.dtBaixa;
            m.dstipo = paga ? QStringLiteral("D") : QStringLiteral("C");
            m.vlValor = valor;
            m.dsCheque = cortaCaracteres(l.documento, 10);
            const QString nome = l.nmPessoa.left(40).trimmed();
            m.dsHistorico = paga ? QStringLiteral("PAG. DE CONTAS RECIBO: ") + QString::number(recibo) + QStringLiteral(" Fornecedor: ") + nome
                                 : QStringLiteral("RECEB. DE CONTAS RECIBO: ") + QString::number(recibo) + QStringLiteral(" Credor: ") + nome;
            m.nrRecibo = QString::number(recibo);
            TDAOMovConta::insere(db, m);
        }
        recibos.append(recibo);
    }
    LogEventos::nomeiaDocumento(db, QStringLiteral("a baixa dos recibos ") + numerosRecibos(recibos),
                                LogEventos::registra(paga ? QStringLiteral("Baixa contas a Pagar. Geral ")
                                                          : QStringLiteral("Baixa contas a Receber. Geral "),
                                                     QString(), QString(), p.valorSelecionado, p.operador,
                                                     paga ? QStringLiteral("4") : QStringLiteral("3"), {}, db));
    t.confirma();
    return recibos;
}

} // namespace zv::pagar
