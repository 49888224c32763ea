// The freight-bill and ICMS ST payables of a goods receipt: a launch of kind "A" with its
// installments, written in the caller's transaction.
#include "domain/entrada/DAOFinanceiro.h"

#include "domain/comum/Dominio.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Transacao.h"
#include "frame/util/FuncoesTexto.h"

#include <functional>

using zv::db::Consulta;

namespace {

// What a payable launch and its installments are written from: the freight bill's or the ICMS
// ST payable's fields under one set of names.
struct Pagavel {
    QString dsLancamento;
    int cdPessoa = 0;
    int cdCentroCusto = 0;
    QDateTime dtEmissao;
    int nrQtdParcelas = 0;
    zv::Currency vlValor;
    QString UF;
    QString nrNotaReferenciada;
    int opcaoFinanceiro = 0;
    QList<TParcela> Parcelas;
    int cdMedico = 0;                               // the receipt's supplier code
    std::function<QString(const QString&)> documento; // the installment's document as stored
};

// A number field as the server reads a text bound to an integer column: blank is 0, a whole
// number is itself, anything else is an error.
int inteiroDeTexto(const QString& texto, const QString& campo)
{
    if (texto.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("%1 não é um número: \"%2\".").arg(campo, texto));
    return n;
}

// The receipt number of "number|supplier code", at most 10 characters.
QString notaReferenciada(const QString& nrNotaReferenciada)
{
    return PegaCampo(nrNotaReferenciada, QStringLiteral("|"), 1).left(10);
}

QString fornecedorReferenciado(const QString& nrNotaReferenciada)
{
    return PegaCampo(nrNotaReferenciada, QStringLiteral("|"), 2);
}

void gravaPagavel(const Pagavel& p)
{
    const QSqlDatabase db = zv::dominio::conexao();
    zv::db::Transacao t(db);
    static const QStringList colunas = {QStringLiteral("cdTipo"),         QStringLiteral("dtEmissao"),
                                        QStringLiteral("nrParcelas"),     QStringLiteral("vlValor"),
                                        QStringLiteral("dsUf"),           QStringLiteral("dsLancamento_1"),
                                        QStringLiteral("dsDocContabil"),  QStringLiteral("cdMedico")};
    TLinhaLancto l = TDAOLancto::comChave({p.dsLancamento, p.cdPessoa, QStringLiteral("A")});
    l.cdTipo = p.cdCentroCusto;
    l.dtEmissao = p.dtEmissao.date();
    l.nrParcelas = p.nrQtdParcelas;
    l.vlValor = p.vlValor;
    l.dsUf = p.UF;
    l.dsLancamento_1 = notaReferenciada(p.nrNotaReferenciada);
    l.dsDocContabil = QStringLiteral("S");
    l.cdMedico = p.cdMedico;
    TDAOLancto::insere(db, l, colunas);
    // "Sem Financeiro" (1): the launch only.
    if (p.opcaoFinanceiro == 0) {
        QList<TLinhaParcela> linhas;
        for (const TParcela& i : p.Parcelas) {
            TLinhaParcela l;
            l.dsLancamento = p.dsLancamento;
            l.cdPessoa = p.cdPessoa;
            l.dsStatus = QStringLiteral("A");
            l.nrParcelas = inteiroDeTexto(i.parcela(), QStringLiteral("O número da parcela"));
            l.dsDocumento = p.documento(i.documento());
            l.vlValor = i.valor();
            l.dtVencimento = i.vencimento();
            l.dsObservacao = i.observacao();
            linhas.append(l);
        }
        TDAOParcela::insere(db, linhas, TDAOParcela::ColunasSem({QStringLiteral("dtPagamento")}));
    }
    t.confirma();
}

// Runs the write; any failure is raised again with the fixed message, the cause kept as detail (a
// chosen record gone keeps its refusal). A
// deadlock the engine broke or a lost connection keeps its own message (and stays retriable).
template <class F>
bool comMensagem(const QString& mensagem, F&& corpo)
{
    try {
        corpo();
    } catch (const zv::db::CopiaVencida&) {
        throw; // a record chosen on the form and deleted meanwhile: its own refusal names it
    } catch (const zv::db::ErroBanco& e) {
        if (e.impasse() || e.conexaoPerdida())
            throw;
        throw zv::Erro(mensagem, zv::detalheDe(e));
    } catch (const std::exception& e) {
        throw zv::Erro(mensagem, zv::detalheDe(e));
    }
    return true;
}

} // namespace

bool TDAOFinanceiro::salvarConhecimentoFrete(const TFinanceiro& Financeiro)
{
    return comMensagem(QStringLiteral("Ocorreu um erro ao salvar o conhecimento da nota."), [&] {
        if (!Financeiro.Conhecimento())
            throw zv::Erro(QStringLiteral("Nenhum conhecimento de frete informado."));
        const TFreteConhecimento& c = *Financeiro.Conhecimento();
        bool ok = false;
        const int fornecedor = fornecedorReferenciado(c.nrNotaReferenciada()).toInt(&ok);
        gravaPagavel({c.nrConhecimento(), c.cdTransportadora(), c.cdCentroCusto(), c.dtEmissao(), c.nrQtdParcelas(),
               c.vlValor(), c.UF(), c.nrNotaReferenciada(), c.opcaoFinanceiro(), c.Parcelas(), ok ? fornecedor : 0,
               // The form builds documents of at most 10 characters; a longer one keeps its last 10
               // (the suffix letter that tells the installments apart).
               [](const QString& d) { return d.right(10); }});
    });
}

bool TDAOFinanceiro::salvarICMSSubstituto(const TFinanceiro& Financeiro)
{
    return comMensagem(QStringLiteral("Ocorreu um erro ao salvar o ICMS Substituto da nota."), [&] {
        if (!Financeiro.ICMSSubstituto())
            throw zv::Erro(QStringLiteral("Nenhum ICMS Substituto informado."));
        const TICMSSubstituto& s = *Financeiro.ICMSSubstituto();
        gravaPagavel({s.dsLancamento(), s.cdCredor(), s.cdCentroCusto(), s.dtEmissao(), s.nrQtdParcelas(), s.vlValor(),
               s.UF(), s.nrNotaReferenciada(), s.opcaoFinanceiro(), s.Parcelas(),
               inteiroDeTexto(fornecedorReferenciado(s.nrNotaReferenciada()), QStringLiteral("O fornecedor da nota")),
               [](const QString& d) { return d; }});
    });
}
