#include "domain/boleto/Boleto.h"

TBoleto::TBoleto(const TBanco& banco, const std::optional<TCliente>& cliente, const QDateTime& DataVencimento,
                 const QDateTime& DataDocumento, const QDateTime& DataProcessamento, const QDateTime& DataMoraJuros,
                 const QDateTime& DataDesconto, const QDateTime& DataAbatimento, const QDateTime& DataProtesto,
                 const QString& NumeroDocumento, zv::Currency ValorDocumento, zv::Currency ValorAbatimento,
                 zv::Currency ValorMoraJurosPercentual, zv::Currency ValorDesconto, zv::Currency PercentualMulta,
                 const QString& Mensagem, const QString& lancamento, bool avulso, bool protestar, int qtdDiasProtesto,
                 const QString& docsSelecionados, bool gerouArquivoRemessa)
{
    setbanco(banco);
    setcliente(cliente);
    setDataVencimento(DataVencimento);
    setDataDocumento(DataDocumento);
    setDataProcessamento(DataProcessamento);
    setDataMoraJuros(DataMoraJuros);
    setDataDesconto(DataDesconto);
    setDataAbatimento(DataAbatimento);
    setDataProtesto(DataProtesto);
    setNumeroDocumento(NumeroDocumento);
    setValorDocumento(ValorDocumento);
    setValorAbatimento(ValorAbatimento);
    setValorMoraJuros(ValorMoraJurosPercentual);
    setValorDesconto(ValorDesconto);
    setPercentualMulta(PercentualMulta);
    setMensagem(Mensagem);
    setlancamento(lancamento);
    setAvulso(avulso);
    setprotestar(protestar);
    setqtdDiasProtesto(qtdDiasProtesto);
    setdocsSelecionados(docsSelecionados);
    setgerouArquivoRemessa(gerouArquivoRemessa);
}

void TBoleto::setValorMoraJuros(zv::Currency percentual)
{
    // value × percent / 100 in one step, rounded once to four decimals (halves to even).
    const __int128 escala = __int128(zv::Currency::Escala) * 100;
    const __int128 produto = __int128(ValorDocumento().bruto()) * percentual.bruto();
    __int128 q = produto / escala;
    const __int128 r = produto % escala;
    const __int128 dobro = (r < 0 ? -r : r) * 2;
    if (dobro > escala || (dobro == escala && (q % 2) != 0))
        q += produto < 0 ? -1 : 1;
    m_ValorMoraJuros = zv::Currency::deBruto(static_cast<std::int64_t>(q));
}
