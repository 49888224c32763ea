/*
 * Lays out and fills the duplicate of one renegotiated instalment. The constructor draws the fixed
 * frames and captions once and keeps pointers to the elements whose text varies. For each
 * duplicate, preenche must run before Print or Preview: it combines the store's settings and the
 * debtor's record, both read from the database, with the values handed in by the caller. The same
 * widget can be filled and printed again for the next duplicate.
 */
#include "receivables/renegociacao/RelDupliReformula.h"

#include "frame/session/Configuracao.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/core/Erro.h"
#include "receivables/renegociacao/RelReformulacao2.h"
#include "receivables/renegociacao/SacadoDuplicata.h"
#include "platform/text/CpfCnpj.h"

using namespace zv::rel;

namespace zv::receber {

// Pads the amount to the fixed width of 12 before turning it into words: "1234.56" gets five
// blanks on the left. The largest amount that fits is 999999999.99; one more digit gives an empty
// result.
QString extensoDuplicata(zv::Currency valor)
{
    const QString texto = valor.formata(2, false);
    if (texto.size() < 3 || texto.size() > 12)
        return {};
    // An error while forming the words also ends in an empty text, so the sheet can still be
    // printed with its amount in figures.
    try {
        return ValorPorExtenso(texto.rightJustified(12, QLatin1Char(' ')));
    } catch (const zv::Erro&) {
        return {};
    }
}

} // namespace zv::receber

TFrmRelDupliReformula::TFrmRelDupliReformula(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmRelDupliReformula"));
    setWindowTitle(QString::fromUtf8("Duplicata da reformulação da cartinha"));
    RLReport1.titulo = windowTitle();
    // Paper and margins come before larguraUtil is read, because the whole layout is computed from
    // that width: 210 less 8 on each side leaves 194 mm.
    RLReport1.definePapel(QSizeF(210, 140));
    RLReport1.margens = QMarginsF(8, 6, 8, 4);
    // The sheet is a single title band without detail rows or a data set, so the report has to
    // print even when it has no data.
    RLReport1.imprimeVazio = true;
    RLReport1.fontePadrao.setPointSizeF(8);
    const double l = RLReport1.larguraUtil();
    // Names the element and turns the reference returned by the chained setters into the pointer
    // kept in a member. The pointers refer to elements of RLReport1, so the report must not be
    // rebuilt while they are in use.
    auto nome = [](Elemento& e, const char* n) -> Elemento* {
        e.chamado(QString::fromLatin1(n));
        return &e;
    };
    // Captions are smaller and bold, so they stand apart from the values printed under or beside
    // them.
    auto rotulo = [](Banda& b, double x, double y, double w, const char* t) -> Elemento& {
        return b.texto(x, y, w, 3.5, QString::fromUtf8(t)).tamanhoFonte(6.5).negrito();
    };

    // The height of 128 mm stays within the 130 mm that remain of the 140 after the top and bottom
    // margins. A taller band would no longer fit on the half sheet.
    Banda& b = RLReport1.banda(TipoBanda::Titulo, 128);
    b.nome = QStringLiteral("RLBand1");
    // Store and dates.
    RLLblEmpresa = nome(b.texto(0, 0, l - 62, 6, QString()).negrito().tamanhoFonte(12), "RLLblEmpresa");
    RLLblIdentificacao = nome(b.texto(0, 6.5, l - 62, 4, QString()), "RLLblIdentificacao");
    RLLblEndereco = nome(b.texto(0, 10.5, l - 62, 4, QString()), "RLLblEndereco");
    b.retangulo(l - 60, 0, 60, 15, 0.3);
    rotulo(b, l - 58, 1, 28, "IMPRESSÃO");
    RLLblImpressao = nome(b.texto(l - 58, 5, 28, 5, QString()).tamanhoFonte(10), "RLLblImpressao");
    rotulo(b, l - 29, 1, 28, "EMISSÃO");
    RLLblEmissao = nome(b.texto(l - 29, 5, 28, 5, QString()).tamanhoFonte(10), "RLLblEmissao");

    // Invoice, bill and due date.
    const double y = 17, w1 = 78, w2 = 78, w3 = l - w1 - w2 - 4;
    // The three boxes share the width with gaps of 2 mm. With 194 mm usable, the first two take 78
    // each and the last gets 194 - 78 - 78 - 4 = 34, starting at 160.
    b.retangulo(0, y, w1, 15, 0.3);
    rotulo(b, 0, y + 0.5, w1, "FATURA").centralizado();
    rotulo(b, 2, y + 4.5, 36, "VALOR(R$)");
    rotulo(b, 40, y + 4.5, 36, "NÚMERO");
    RLLblValorFatura = nome(b.texto(2, y + 8.5, 36, 5, QString()).tamanhoFonte(10), "RLLblValorFatura");
    RLLblNumeroFatura = nome(b.texto(40, y + 8.5, 36, 5, QString()).tamanhoFonte(10), "RLLblNumeroFatura");
    b.retangulo(w1 + 2, y, w2, 15, 0.3);
    rotulo(b, w1 + 2, y + 0.5, w2, "DUPLICATA").centralizado();
    rotulo(b, w1 + 4, y + 4.5, 36, "VALOR(R$)");
    rotulo(b, w1 + 42, y + 4.5, 36, "Nº DE ORDEM");
    RLLblValorDuplicata = nome(b.texto(w1 + 4, y + 8.5, 36, 5, QString()).tamanhoFonte(10).negrito(), "RLLblValorDuplicata");
    RLLblNrOrdem = nome(b.texto(w1 + 42, y + 8.5, 36, 5, QString()).tamanhoFonte(10), "RLLblNrOrdem");
    b.retangulo(l - w3, y, w3, 15, 0.3);
    rotulo(b, l - w3, y + 0.5, w3, "VENCIMENTO").centralizado();
    RLLblVencimento = nome(b.texto(l - w3, y + 7, w3, 6, QString()).tamanhoFonte(11).negrito().centralizado(), "RLLblVencimento");

    // Observations.
    b.retangulo(0, 34, l, 14, 0.3);
    rotulo(b, 2, 34.5, 40, "OBSERVAÇÃO");
    RLMemoObservacao = nome(b.texto(2, 38, l - 4, 9.5, QString()).comQuebra(false), "RLMemoObservacao");
    RLMemoObservacao->alinhamento = Qt::AlignLeft | Qt::AlignTop;

    // Debtor.
    const double yd = 50;
    b.retangulo(0, yd, l, 31, 0.3);
    // Places a caption and its value side by side: wr is the caption's width and also the offset
    // of the value, wv the value's width. The caption sits half a millimetre lower to line up with
    // the larger type of the value.
    auto campo = [&](double x, double yy, double wr, double wv, const char* rot, const char* n) {
        rotulo(b, x, yy + 0.5, wr, rot);
        return nome(b.texto(x + wr, yy, wv, 4.5, QString()).tamanhoFonte(9), n);
    };
    RLLblSacado = campo(2, yd + 1, 26, l - 30, "Nome do Sacado:", "RLLblSacado");
    RLLblCpfCnpj = campo(2, yd + 6, 26, 60, "CPF/CNPJ:", "RLLblCpfCnpj");
    RLLblRg = campo(100, yd + 6, 18, l - 120, "RG/I.E.:", "RLLblRg");
    RLLblEnderecoSacado = campo(2, yd + 11, 26, l - 30, "Endereço:", "RLLblEnderecoSacado");
    RLLblComplemento = campo(2, yd + 16, 26, 60, "Complemento:", "RLLblComplemento");
    RLLblBairro = campo(100, yd + 16, 18, l - 120, "Bairro:", "RLLblBairro");
    RLLblMunicipio = campo(2, yd + 21, 26, 60, "Município:", "RLLblMunicipio");
    RLLblUf = campo(100, yd + 21, 18, 15, "UF:", "RLLblUf");
    RLLblCep = campo(135, yd + 21, 12, l - 137, "CEP:", "RLLblCep");
    RLLblPraca = campo(2, yd + 26, 34, l - 38, "Praça do pagamento:", "RLLblPraca");

    // Amount in words.
    b.retangulo(0, 83, l, 14, 0.3);
    rotulo(b, 2, 83.5, 60, "VALOR POR EXTENSO");
    RLMemoExtenso = nome(b.texto(2, 87.5, l - 4, 9, QString()).tamanhoFonte(9).comQuebra(false), "RLMemoExtenso");
    RLMemoExtenso->alinhamento = Qt::AlignLeft | Qt::AlignTop;

    // Acceptance and signatures.
    b.texto(0, 99.5, l, 7, QString::fromUtf8(
                              "Reconheço(emos) a exatidão desta duplicata, na importância acima, que pagarei(emos) "
                              "à empresa abaixo ou à sua ordem na praça e vencimento indicados."))
        .tamanhoFonte(7)
        .comQuebra(false)
        .chamado(QStringLiteral("RLLblDeclaracao"));
    RLLblEmpresaRodape = nome(b.texto(0, 108, 60, 4.5, QString()).negrito(), "RLLblEmpresaRodape");
    b.texto(0, 117, 55, 4.5, QStringLiteral("Em ____/______/__________")).chamado(QStringLiteral("RLLblEm"));
    b.texto(0, 121.5, 55, 4, QStringLiteral("Data do aceite")).tamanhoFonte(7).chamado(QStringLiteral("RLLblAceite"));
    // The signature lines end just above their captions at 121.5; line and caption have to be
    // moved together.
    b.linha(62, 120.5, 122, 120.5);
    b.texto(62, 121.5, 60, 4, QStringLiteral("Assinatura do emitente")).tamanhoFonte(7).centralizado().chamado(
        QStringLiteral("RLLblEmitente"));
    b.linha(l - 60, 120.5, l, 120.5);
    b.texto(l - 60, 121.5, 60, 4, QStringLiteral("Assinatura do sacado")).tamanhoFonte(7).centralizado().chamado(
        QStringLiteral("RLLblAssinaSacado"));
}

// Assigns every text element kept in a member, so nothing of the previous duplicate remains when
// the same widget is filled again. A new variable element must be set here too, even when its
// value is empty.
void TFrmRelDupliReformula::preenche(const QSqlDatabase& db, const zv::receber::DadosDuplicata& d)
{
    const auto cfg = ConfiguracaoLoja().atual(db);
    const QString empresa = cfg->texto(QStringLiteral("nmEmpresa"));
    RLLblEmpresa->texto = empresa;
    RLLblEmpresaRodape->texto = empresa;
    RLLblIdentificacao->texto = QStringLiteral("CNPJ: ") + zv::documento::formataCpfCnpj(cfg->texto(QStringLiteral("dsCgc")))
                                + QStringLiteral(" I.E.: ") +
                                cfg->texto(QStringLiteral("dsInscricao"));
    RLLblEndereco->texto = cfg->texto(QStringLiteral("dsEndereco"));
    // The place of payment is the store's city, not the debtor's. City and state are trimmed
    // first, so a state made only of blanks counts as missing and the city stands alone without
    // the dash.
    const QString cidade = cfg->texto(QStringLiteral("dsCidade")).trimmed();
    const QString uf = cfg->texto(QStringLiteral("dsUf")).trimmed();
    RLLblPraca->texto = uf.isEmpty() ? cidade : cidade + QStringLiteral(" - ") + uf;

    const auto s = zv::receber::leSacadoDuplicata(db, d.cdPessoa);
    // The debtor's name is the one handed in by the caller; the document, address and other
    // details come from the record read by cdPessoa.
    RLLblSacado->texto = d.nomeSacado;
    RLLblCpfCnpj->texto = zv::receber::formataCpfCnpjDuplicata(s.CPF);
    RLLblRg->texto = s.RG;
    RLLblEnderecoSacado->texto = s.Logradouro;
    RLLblComplemento->texto = s.Complemento;
    RLLblBairro->texto = s.Bairro;
    RLLblMunicipio->texto = s.Cidade;
    RLLblUf->texto = s.UF;
    RLLblCep->texto = s.CEP;

    // Capital MM is the month in Qt formats, where mm would mean minutes. An invalid date gives an
    // empty text, leaving its box blank.
    const QString formato = QStringLiteral("dd/MM/yyyy");
    RLLblImpressao->texto = d.impressao.toString(formato);
    RLLblEmissao->texto = d.emissao.toString(formato);
    RLLblValorFatura->texto = d.valorFatura.formata(2);
    RLLblNumeroFatura->texto = d.numeroFatura;
    RLLblValorDuplicata->texto = d.valor.formata(2);
    RLLblNrOrdem->texto = d.nrOrdem;
    RLLblVencimento->texto = d.vencimento.toString(formato);
    // Each observation takes its own line. The box is 14 mm high and its text area 9.5 mm, so the
    // space is short.
    RLMemoObservacao->texto = d.observacao.join(QLatin1Char('\n'));
    // The words come from the same value as the figures in the duplicate box, not from the invoice
    // value, so the two always describe one amount.
    RLMemoExtenso->texto = zv::receber::extensoDuplicata(d.valor);
}

// Uses the printing function held by the letter's class, so replacing that function redirects the
// duplicates as well. Preview does not pass through it.
void TFrmRelDupliReformula::Print() { TFrmRelReformulacao2::impressaoDireta()(RLReport1); }

bool TFrmRelDupliReformula::Preview() { return RLReport1.visualiza(this); }

#include "moc_RelDupliReformula.cpp"
