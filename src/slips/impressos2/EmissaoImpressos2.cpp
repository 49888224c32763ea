/*
 * Turns one print order into stored slips, each ready to be printed. emite checks the order first,
 * then shapes it into a single slip or one per instalment and passes each to grava. There the
 * payer and instalments are checked again, a number is taken from the account's counter and the
 * component is built with it. The rows and the event are written last, all in one transaction. The
 * result carries the component, so the caller can print and write the remittance once the commit
 * is done.
 */
#include "slips/impressos2/EmissaoImpressos2.h"

#include "domain/boleto/DAOBoleto.h"
#include "domain/boleto/DAOParcelaBoleto.h"
#include "domain/boleto/NEGBanco.h"
#include "domain/documentos/ParcelaListada.h"
#include "frame/data/LogEventos.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "platform/text/CpfCnpj.h"
#include "slips/chaves/ChavesBoleto.h"
#include "slips/motor/ContaBanco.h"

namespace zv::boletos {

namespace {

// How many numbers carried by other customers one slip skips before it gives up.
constexpr int TentativasNumeroImpressos2 = 1000;

// An invalid date gives an empty string.
QString dataImpressos2(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// Keeps the digits in their order and drops the rest: "01310-100" becomes "01310100", and a text
// without digits becomes empty.
QString digitosImpressos2(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

} // namespace

QList<std::pair<int, QString>> clientesImpressos2(const QSqlDatabase& db)
{
    // EXISTS rather than joins keeps a customer with two addresses to a single entry. The code as
    // second sort key gives namesakes a fixed order.
    zv::db::Consulta q(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P WHERE P.Ser = 'C' "
                                          "AND EXISTS (SELECT 1 FROM Endereco E WHERE E.cdPessoa = P.cdPessoa) "
                                          "AND (EXISTS (SELECT 1 FROM P_Juridica J WHERE J.cdPessoa = P.cdPessoa) "
                                          "OR EXISTS (SELECT 1 FROM P_Fisica F WHERE F.cdPessoa = P.cdPessoa)) "
                                          "ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    q.executa();
    QList<std::pair<int, QString>> clientes;
    while (q.proxima())
        clientes.append({q.valor(0).toInt(), q.valor(1).toString()});
    return clientes;
}

// Documents 10 and 11 give "Ref. Documento(s): 10, 11". An empty list gives an empty string,
// without the label.
QString referenciaDocumentos(const QList<ParcelaBoleto>& parcelas)
{
    QStringList docs;
    for (const ParcelaBoleto& p : parcelas)
        docs << p.documento;
    return docs.isEmpty() ? QString() : QStringLiteral("Ref. Documento(s): ") + docs.join(QStringLiteral(", "));
}

EmissaoImpressos2::EmissaoImpressos2(const QSqlDatabase& db, int cdUsuario) : m_db(db), m_cdUsuario(cdUsuario) {}

// Builds a fresh component on each call, which grava relies on when it retries with another
// number. The bank number is compared as text, so only the exact three-digit forms take the
// bank-specific fields.
std::shared_ptr<TContaCorrenteCobreBemX> EmissaoImpressos2::novoComponente(const PedidoImpressos2& pedido)
{
    auto c = std::make_shared<TContaCorrenteCobreBemX>(pedido.conta);
    const QString banco = pedido.conta.numeroBanco();
    if (banco == QLatin1String("001")) {
        c->CodigoCedente = pedido.conta.cadastroBanco();
        c->OutroDadoConfiguracao1 = QStringLiteral("019");
    } else if (banco == QLatin1String("104") || banco == QLatin1String("004")) {
        c->CodigoCedente = pedido.conta.cadastroBanco();
    }
    // A blank layout leaves the component's own default in place.
    if (!pedido.layout.trimmed().isEmpty())
        c->PadroesBoletoImpresso.LayoutBoleto = pedido.layout.trimmed();
    return c;
}

// Fills only what is the same for every slip of the order. The number, value, due date and
// processing date differ from slip to slip, and grava sets them afterwards.
void EmissaoImpressos2::preencheSacado(TContaCorrenteCobreBemX::TDocumentoCobranca& d, const PedidoImpressos2& pedido)
{
    d.TipoDocumentoCobranca = pedido.conta.especie();
    d.NomeSacado = pedido.sacado.nome;
    d.CPFSacado = zv::documento::caracteres(pedido.sacado.cpfCnpj);
    d.EnderecoSacado = pedido.sacado.endereco;
    d.BairroSacado = pedido.sacado.bairro;
    d.CidadeSacado = pedido.sacado.cidade;
    d.EstadoSacado = pedido.sacado.uf;
    // Only the customer's own postal code: the component refuses a slip without one.
    d.CepSacado = digitosImpressos2(pedido.sacado.cep);
    d.PadroesBoleto.Demonstrativo = pedido.conta.localPgto();
    // Provisional: grava replaces it with the slip's own instructions, which may also list the
    // documents.
    d.PadroesBoleto.InstrucoesCaixa = pedido.conta.instrucoes();
    d.DataDocumento = dataImpressos2(pedido.dtDocumento);
}

// The checks run before anything is written, and the first that fails decides the message. After
// them a loose or joint slip lets its error reach the caller, while individual slips collect
// theirs in falhas.
ResultadoImpressos2 EmissaoImpressos2::emite(const PedidoImpressos2& pedido) const
{
    if (pedido.conta.numeroBanco().trimmed().isEmpty())
        throw zv::Erro(QStringLiteral("Selecione o banco!"));
    if (pedido.sacado.cdPessoa <= 0)
        throw zv::Erro(QStringLiteral("Selecione o cliente!"));
    if (pedido.avulso && pedido.valorAvulso <= zv::Currency())
        throw zv::Erro(QStringLiteral("Digite um valor maior que zero!"));
    // A discount equal to the value is refused too, as it would leave nothing to pay: on a slip of
    // 100.00, a discount of 100.00 fails and 99.99 passes.
    if (pedido.avulso && pedido.desconto >= pedido.valorAvulso)
        throw zv::Erro(QStringLiteral("O valor do desconto não pode ser maior que o valor do boleto!"));
    if (!pedido.pastaRemessa.isEmpty() && pedido.conta.layoutRemessa().trimmed().isEmpty())
        throw zv::Erro(QStringLiteral("Informe o layout do arquivo de remessa no cadastro de bancos!"));
    if (pedido.diasProtesto < 0)
        throw zv::Erro(QStringLiteral("Informe a quantidade de dias para o protesto desse boleto!"));
    VerificaCodigoBeneficiarioCaixa(pedido.conta.numeroBanco(), pedido.conta.tipoBoleto(), contaBruta(pedido.conta).conta,
                                    pedido.conta.cadastroBanco());
    if (!pedido.avulso && pedido.parcelas.isEmpty())
        throw zv::Erro(QStringLiteral("Escolha o(s) Documento(s) para gerar o Boleto!"));
    // The due date matters only when it is typed. Otherwise it comes from the instalments, so an
    // invalid one in the order is let through.
    if (!pedido.dtDocumento.isValid() || !pedido.dtProcessamento.isValid()
        || ((pedido.avulso || pedido.alterarDatas) && !pedido.dtVencimento.isValid()))
        throw zv::Erro(QStringLiteral("Data Inválida"));

    ResultadoImpressos2 r;
    const QString instrucoes = pedido.conta.instrucoes();
    // A loose slip comes first: with avulso set, individual has no effect and the marked
    // instalments are not read.
    if (pedido.avulso || !pedido.individual) {
        Slip s;
        s.processamento = pedido.dtProcessamento;
        s.desconto = pedido.desconto;
        if (pedido.avulso) {
            s.valor = pedido.valorAvulso;
            s.vencimento = pedido.dtVencimento;
            s.numDocumento = pedido.numDocumento;
            s.instrucoes = instrucoes;
        } else {
            // One slip for all: balances of 100.00 and 50.00 make a slip of 150.00, which grava
            // later splits again into one Boleto row per instalment.
            s.parcelas = pedido.parcelas;
            for (const ParcelaBoleto& p : pedido.parcelas)
                s.valor += p.saldo;
            // The grid is ordered by due date: the last marked row's is the latest.
            s.vencimento = pedido.alterarDatas ? pedido.dtVencimento : pedido.parcelas.last().vencimento;
            s.numDocumento = pedido.numDocumento.trimmed().isEmpty() ? pedido.parcelas.last().documento : pedido.numDocumento;
            s.instrucoes = instrucoes + QStringLiteral("<br>") + referenciaDocumentos(pedido.parcelas);
        }
        r.boletos << grava(pedido, s);
        return r;
    }
    // Every marked row as listed before the first slip: a change another station made since the
    // list was loaded refuses them all, nothing issued. Each slip then reads its own row again
    // under its lock.
    {
        QList<TParcelaListada> listadas;
        for (const ParcelaBoleto& p : pedido.parcelas)
            listadas << p.listada;
        try {
            zv::dominio::exigeComoListadas(m_db, listadas);
        } catch (const zv::Erro& e) {
            throw zv::Erro(QStringLiteral("Erro ao gerar boleto. Motivo: ") + e.mensagem(), e.detalhe());
        }
    }
    // Each pass is a transaction of its own, so slips already committed stay when a later one
    // fails. The order's discount and typed document number are not used here; each slip takes its
    // instalment's balance and document.
    for (const ParcelaBoleto& p : pedido.parcelas) {
        Slip s;
        s.parcelas = {p};
        s.valor = p.saldo;
        s.vencimento = pedido.alterarDatas ? pedido.dtVencimento : p.vencimento;
        s.processamento = pedido.dtProcessamento;
        s.numDocumento = p.documento;
        s.instrucoes = instrucoes;
        try {
            r.boletos << grava(pedido, s);
        } catch (const zv::Erro& e) {
            // Keeps the document beside the reason, so the user can tell which instalment was left
            // without a slip.
            r.falhas << QStringLiteral("%1: %2").arg(p.documento, e.mensagem());
        }
    }
    return r;
}

// Stores one slip, or throws and leaves nothing of it stored. The steps depend on their order:
// locks and checks come before the number is taken, the component must accept the slip before any
// row is written, and the commit is last.
BoletoImpressos2 EmissaoImpressos2::grava(const PedidoImpressos2& pedido, const Slip& slip) const
{
    // Tested outside the try, so this message reaches the caller without the "Erro ao gerar
    // boleto" prefix.
    if (slip.valor <= zv::Currency())
        throw zv::Erro(QStringLiteral("Valor do boleto inválido!"));
    const QString numeroBanco = pedido.conta.numeroBanco();
    const QString contaCorrente = contaBruta(pedido.conta).conta;
    const int cdPessoa = pedido.sacado.cdPessoa;

    BoletoImpressos2 b;
    b.vencimento = slip.vencimento;
    b.valor = slip.valor;
    try {
        zv::db::Transacao t(m_db);
        // The payer, kept under a lock: another station may have deleted him since the list.
        TDAOBoleto::exigeSacado(m_db, cdPessoa, pedido.sacado.nome);
        // The instalments as the list read them, under their locks, before the number is taken.
        QList<TParcelaListada> listadas;
        for (const ParcelaBoleto& p : slip.parcelas)
            listadas << p.listada;
        zv::dominio::exigeComoListadas(m_db, listadas);
        // The number from the account's counter; the row stays locked until the commit.
        QString numero;
        std::shared_ptr<TContaCorrenteCobreBemX> c;
        // Each pass advances the counter and builds a new component, so a skipped number leaves no
        // document behind. Passes 0 to 999 may try a number; the next one throws, which ends the
        // search if the counter sits in a long run of used numbers.
        for (int tentativa = 0;; ++tentativa) {
            if (tentativa >= TentativasNumeroImpressos2)
                throw zv::Erro(QStringLiteral("Não foi possível obter um nosso número livre para a conta."));
            const qint64 contador = TNEGBanco::ProximoNossoNumero(m_db, numeroBanco, contaCorrente);
            c = novoComponente(pedido);
            TContaCorrenteCobreBemX::TDocumentoCobranca& d = c->AdicionaDocumentoCobranca();
            preencheSacado(d, pedido);
            d.NumeroDocumento = slip.numDocumento;
            d.ValorDocumento = slip.valor.formata(2, false);
            // With no discount the component's field is left untouched instead of receiving a zero
            // amount.
            if (!slip.desconto.ehZero())
                d.ValorDesconto = slip.desconto.formata(2, false);
            d.NossoNumero = QString::number(contador);
            d.DiasProtesto = pedido.diasProtesto;
            d.PadroesBoleto.InstrucoesCaixa = slip.instrucoes;
            if (!pedido.retirarJurosMulta) {
                d.PercentualJurosDiaAtraso = pedido.conta.jurosDia().paraDouble();
                d.PercentualMultaAtraso = pedido.conta.multaAtraso().paraDouble();
            }
            // The fine starts the day after the due date: a slip due on 10/03 carries 11/03.
            TContaCorrenteCobreBemX::TDadoLivre& dado = d.AdicionaMeuDado();
            dado.Nome = QStringLiteral("DataInicioMulta");
            dado.Valor = dataImpressos2(slip.vencimento.addDays(1));
            d.DataVencimento = dataImpressos2(slip.vencimento);
            d.DataProcessamento = dataImpressos2(slip.processamento);
            // The slip as the component makes it: a refused one stops here, before any row.
            numero = c->componente().ListadeBoletos.first().NossoNumero;
            // A number that an instalment already carries (the counter set back) is skipped, as
            // one another customer's slip holds.
            if (!TDAOParcelaBoleto::numeroEmParcela(m_db, numero) && !TDAOBoleto::numeroDeOutroCliente(m_db, numero, cdPessoa))
                break;
        }
        // Only the settings are made here; no file is written while the transaction is open.
        // Naming the file after the slip's number keeps the files of one order apart.
        if (!pedido.pastaRemessa.isEmpty()) {
            c->ArquivoRemessa.Diretorio = pedido.pastaRemessa;
            c->ArquivoRemessa.Arquivo = numero + QStringLiteral(".txt");
            c->ArquivoRemessa.Layout = pedido.conta.layoutRemessa();
        }
        b.nossoNumero = numero;
        b.componente = c;

        // A loose slip has no instalment to point to, so the avulso() marker fills both the entry
        // and the document columns.
        if (slip.parcelas.isEmpty()) {
            TDAOBoleto::insereLinha(m_db, {numero, cdPessoa, slip.valor, slip.vencimento, slip.processamento,
                                           TDAOBoleto::avulso(), TDAOBoleto::avulso()});
        } else {
            for (const ParcelaBoleto& p : slip.parcelas) {
                // No row updated means the instalment did not receive the number. Throwing gives
                // up the whole slip, including instalments already marked in this loop.
                if (TDAOParcelaBoleto::AtualizaNossoNumero(m_db, parcelaDominio(p), numero) == 0)
                    throw zv::Erro(QStringLiteral("Não foi possível incluir os dados na Parcela"));
                // The due date printed on the slip, the instalment's balance.
                TDAOBoleto::insereLinha(m_db, {numero, cdPessoa, p.saldo, slip.vencimento, slip.processamento,
                                               p.lancamento, p.documento});
                b.documentos << p.documento;
            }
        }
        // Registered on the same connection before the commit, so the event belongs to the slip's
        // transaction.
        LogEventos::registra(QStringLiteral("Impressão de boleto bancario A4"), {}, {}, {}, m_cdUsuario, QStringLiteral("14"),
                             {}, m_db);
        t.confirma();
    } catch (const zv::Erro& e) {
        // Adds the prefix once for any failure in the transaction and keeps the original detail.
        throw zv::Erro(QStringLiteral("Erro ao gerar boleto. Motivo: ") + e.mensagem(), e.detalhe());
    }
    return b;
}

} // namespace zv::boletos
