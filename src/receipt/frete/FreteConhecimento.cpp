/*
 * Prepares the financial side of a receipt's freight document or ICMS substitute. `pessoas` and
 * `centrosCusto` supply the choices, `confere` tests the filled DadosFrete, and `financeiro` turns
 * it into a TFinanceiro, calling geraParcelas when no instalments were given. The mode decides
 * which people are listed, how refusals are worded and which of the two records is built.
 * `confere` has to run before `financeiro`, which refuses nothing and writes code 0 for a missing
 * person.
 */
#include "receipt/frete/FreteConhecimento.h"

#include "domain/pessoas/DaoCentroCusto.h"
#include "frame/data/Conexoes.h"
#include "platform/db/Consulta.h"
#include "receipt/xml/PagamentosXML.h"

namespace zv::recebimento::frete {

QList<PessoaFrete> pessoas(int modo)
{
    // COALESCE keeps people whose Ser is NULL, since NULL <> 'C' would drop them. Other modes list
    // only active carriers. Both queries join Endereco, so a person without an address does not
    // appear, and one with two addresses appears twice.
    const QString sql = modo == ModoSubstituto
        ? QStringLiteral("SELECT P.nmPessoa, P.cdPessoa, E.dsUf FROM Pessoa P JOIN Endereco E ON E.cdPessoa = P.cdPessoa "
                         "WHERE COALESCE(P.Ser, '') <> 'C' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa")
        : QStringLiteral("SELECT P.nmPessoa, P.cdPessoa, E.dsUf FROM Pessoa P JOIN Transportadora T ON T.cdPessoa = P.cdPessoa "
                         "JOIN Endereco E ON E.cdPessoa = P.cdPessoa WHERE P.Ser = 'P' AND P.dsAtivo = 'S' "
                         "ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    zv::db::Consulta q(ConexaoAtual(), sql);
    q.executa();
    QList<PessoaFrete> r;
    // The values are placed by position: name, code and state must keep the order of both SELECTs
    // and of PessoaFrete.
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toInt(), q.valor(2).toString()});
    return r;
}

QList<CustoFrete> centrosCusto()
{
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT dsCusto, cdTipo FROM TpLancto WHERE dsAtivo = 'S' AND dsStatus = 'D' "
                                                      "ORDER BY zv_ordem(dsCusto), cdTipo"));
    q.executa();
    QList<CustoFrete> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toInt()});
    return r;
}

void preparaModo(int modo)
{
    if (modo == ModoConhecimento)
        TDaoCentroCusto::garanteCentroCustoFrete(ConexaoAtual());
}

// Splits the value into equal parts and puts the rounding remainder on the first, so the sum
// matches the total. 100,00 in 3 gives 33,34, 33,33 and 33,33.
QList<TParcela> geraParcelas(const QString& numero, int quantidade, int dias, const QDate& emissao, zv::Currency valor)
{
    QList<TParcela> r;
    // Also protects the division below from a quantity of zero.
    if (quantidade < 1)
        return r;
    const zv::Currency parte = zv::Currency::arredondaCasas(valor / std::int64_t(quantidade), 2);
    // Can be negative: 200,00 in 3 has parts of 66,67, so the first one drops to 66,66.
    const zv::Currency resto = valor - parte * std::int64_t(quantidade);
    QDate venc = emissao;
    for (int i = 1; i <= quantidade; ++i) {
        TParcela p;
        p.setdocumento(numero + QLatin1Char('-') + xml::letraParcela(i));
        p.setparcela(QString::number(i));
        p.setemissao(emissao);
        p.setvalor(i == 1 ? parte + resto : parte);
        // Adds to the previous due date, so the first instalment falls `dias` after the issue date
        // and the third three times that. These are plain days, not months.
        venc = venc.addDays(dias);
        p.setvencimento(venc);
        r.append(p);
    }
    return r;
}

// Returns the first refusal found, with its text and the name of the field concerned; nullopt
// means the data may go on.
std::optional<RecusaFrete> confere(const DadosFrete& d)
{
    if (d.cdCentroCusto <= 0)
        return RecusaFrete{QStringLiteral("Você não preencheu o centro de custo!"), QStringLiteral("CbxCusto")};
    const bool conhecimento = d.modo == ModoConhecimento;
    if (!d.pessoa || d.pessoa->codigo <= 0)
        return RecusaFrete{conhecimento ? QStringLiteral("Você não selecionou a transportadora!") : QStringLiteral("Você não selecionou o credor!"),
                           QStringLiteral("cbxPessoa")};
    if (d.numero.trimmed().isEmpty())
        return RecusaFrete{conhecimento ? QStringLiteral("Você não preencheu o campo conhecimento!")
                                        : QStringLiteral("Você não preencheu o campo lançamento!"),
                           QStringLiteral("EdtConhecimento")};
    // Instalments are tested only for option 0. A blank due date or one such as 31/02/2024 is
    // refused, while an empty list of typed dates passes.
    if (d.opcaoFinanceiro == 0) {
        if (d.quantidade < 1)
            return RecusaFrete{QStringLiteral("Informe a quantidade de parcelas."), QStringLiteral("EdtParcelas")};
        for (const QString& v : d.vencimentosDigitados)
            if (!QDate::fromString(v.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid())
                return RecusaFrete{v + QStringLiteral(" é uma data inválida!"), QStringLiteral("SgParcelas"), true};
    }
    return std::nullopt;
}

TFinanceiro financeiro(const DadosFrete& d)
{
    QList<TParcela> parcelas;
    // Instalments already in the data are used as they are; otherwise they are generated. For
    // other options the list stays empty.
    if (d.opcaoFinanceiro == 0)
        parcelas = d.parcelas.isEmpty() ? geraParcelas(d.numero.trimmed(), d.quantidade, d.dias, d.emissao, d.valor) : d.parcelas;
    TFinanceiro f;
    if (d.modo == ModoConhecimento) {
        TFreteConhecimento c;
        c.setnrNotaReferenciada(d.nrNota);
        c.setnrConhecimento(d.numero.trimmed());
        c.setcdTransportadora(d.pessoa ? d.pessoa->codigo : 0);
        c.setcdCentroCusto(d.cdCentroCusto);
        c.setdtEmissao(d.emissao.startOfDay());
        // With option 0 the count comes from the actual list, which may differ from the typed
        // quantity. Other options have no list, so the typed quantity is kept.
        c.setnrQtdParcelas(d.opcaoFinanceiro == 0 ? int(parcelas.size()) : d.quantidade);
        c.setnrDiasVencimento(d.dias);
        c.setvlValor(d.valor);
        c.setopcaoFinanceiro(d.opcaoFinanceiro);
        c.setUF(d.pessoa ? d.pessoa->uf : QString());
        c.setParcelas(parcelas);
        f.setConhecimento(c);
    } else {
        // This record takes its count from the list and is stored with option 0, whatever option
        // the data holds.
        TICMSSubstituto s;
        s.setdsLancamento(d.numero.trimmed());
        s.setnrNotaReferenciada(d.nrNota);
        s.setcdCredor(d.pessoa ? d.pessoa->codigo : 0);
        s.setcdCentroCusto(d.cdCentroCusto);
        s.setdtEmissao(d.emissao.startOfDay());
        s.setnrQtdParcelas(int(parcelas.size()));
        s.setnrDiasVencimento(d.dias);
        s.setvlValor(d.valor);
        s.setUF(d.pessoa ? d.pessoa->uf : QString());
        s.setopcaoFinanceiro(0);
        s.setParcelas(parcelas);
        f.setICMSSubstituto(s);
    }
    return f;
}

} // namespace zv::recebimento::frete
