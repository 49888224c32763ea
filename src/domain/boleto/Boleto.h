#pragma once
#include "domain/caixa/Banco.h"
#include "platform/core/Propriedade.h"
#include "domain/pessoas/Cliente.h"
#include "platform/core/Currency.h"

#include <QDateTime>
#include <QString>
#include <optional>

// Filters of TDAOBoleto::GetBoletos: every slip, slips tied to a launch, loose slips ("Avulso").
enum class TVinculoFinanceiro { tfTodos, tfComVinculo, tfSemVinculo };
// Every slip, slips whose instalments received something, slips whose instalments received nothing.
enum class TStatusQuitacao { tsTodos, tsQuitado, tsAberto };

// One bank slip issued for a customer: the issuing account (its nossoNumero carries the slip's
// number), the payer, dates, amounts, protest terms, the documents it covers and whether it went
// into a remittance file. Holds copies of the account and the payer. Every setter stores its value
// except ValorMoraJuros (a percentage turned into the amount of ValorDocumento) and
// docsSelecionados (empty takes NumeroDocumento).
class TBoleto {
public:
    TBoleto() = default;
    // Assigns through the setters in this order, so the interest becomes an amount of the value
    // just set and an empty docsSelecionados the document number just set. cdBoleto stays 0.
    TBoleto(const TBanco& banco, const std::optional<TCliente>& cliente, const QDateTime& DataVencimento,
            const QDateTime& DataDocumento, const QDateTime& DataProcessamento, const QDateTime& DataMoraJuros,
            const QDateTime& DataDesconto, const QDateTime& DataAbatimento, const QDateTime& DataProtesto,
            const QString& NumeroDocumento, zv::Currency ValorDocumento, zv::Currency ValorAbatimento,
            zv::Currency ValorMoraJurosPercentual, zv::Currency ValorDesconto, zv::Currency PercentualMulta,
            const QString& Mensagem, const QString& lancamento, bool avulso, bool protestar, int qtdDiasProtesto,
            const QString& docsSelecionados, bool gerouArquivoRemessa);

    // Interest per day as an amount: ValorDocumento × percentual / 100, to four decimals.
    const zv::Currency& ValorMoraJuros() const { return m_ValorMoraJuros; }
    void setValorMoraJuros(zv::Currency percentual);
    const QString& docsSelecionados() const { return m_docsSelecionados; }
    void setdocsSelecionados(const QString& v) { m_docsSelecionados = v.isEmpty() ? m_NumeroDocumento : v; }

    ZV_PROPRIEDADE(TBanco, banco)
    ZV_PROPRIEDADE(QDateTime, DataDesconto)
    ZV_PROPRIEDADE(zv::Currency, ValorDesconto)
    ZV_PROPRIEDADE(std::optional<TCliente>, cliente)
    ZV_PROPRIEDADE(QDateTime, DataDocumento)
    ZV_PROPRIEDADE(QDateTime, DataVencimento)
    ZV_PROPRIEDADE(QDateTime, DataAbatimento)
    ZV_PROPRIEDADE(zv::Currency, PercentualMulta)
    ZV_PROPRIEDADE(zv::Currency, ValorDocumento)
    ZV_PROPRIEDADE(QDateTime, DataProtesto)
    ZV_PROPRIEDADE(zv::Currency, ValorAbatimento)
    ZV_PROPRIEDADE(QString, Mensagem)
    ZV_PROPRIEDADE(QDateTime, DataMoraJuros)
    ZV_PROPRIEDADE(QDateTime, DataProcessamento)
    ZV_PROPRIEDADE(QString, NumeroDocumento)
    ZV_PROPRIEDADE(bool, Avulso)
    ZV_PROPRIEDADE(QString, lancamento)
    ZV_PROPRIEDADE(zv::Currency, vlAmortizado)
    ZV_PROPRIEDADE(int, cdBoleto)
    ZV_PROPRIEDADE(zv::Currency, vlSaldo)
    ZV_PROPRIEDADE(QDateTime, dtPagamento)
    ZV_PROPRIEDADE(int, qtdDiasProtesto)
    ZV_PROPRIEDADE(bool, protestar)
    ZV_PROPRIEDADE(bool, gerouArquivoRemessa)

private:
    zv::Currency m_ValorMoraJuros;
    QString m_docsSelecionados;
};
