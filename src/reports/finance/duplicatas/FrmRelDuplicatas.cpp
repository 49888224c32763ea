/*
 * Lays out and previews trade bills, one detail band per bill, on an A4 report. The constructor
 * draws the whole band once: the store's data and the print time become fixed text, while amounts,
 * numbers, due date and observation are fields bound to data columns. preenche then supplies one
 * row per bill and writes the debtor into named text elements, which every band repeats, so one
 * run of the report serves a single debtor. Preview comes last, after preenche has given the
 * report its rows.
 */
#include "reports/finance/duplicatas/FrmRelDuplicatas.h"

#include "frame/data/Conexoes.h"
#include "frame/session/Configuracao.h"
#include "platform/db/Relogio.h"
#include "receivables/renegociacao/RelDupliReformula.h"
#include "platform/text/CpfCnpj.h"

using namespace zv::rel;

namespace {

// These names tie the rows to the band: the campo calls in the constructor refer to them, and
// preenche appends its values in exactly this order. A column added, removed or moved here needs
// the same change in both places.
const QStringList Colunas{QStringLiteral("total"),      QStringLiteral("dsLancamento"), QStringLiteral("vlValor"),
                          QStringLiteral("dsDocumento"), QStringLiteral("dtVencimento"), QStringLiteral("dsObservacao"),
                          QStringLiteral("Extenso")};

} // namespace

TFormRelDuplicatas::TFormRelDuplicatas(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("FormRelDuplicatas"));
    QuickRep1.titulo = QStringLiteral("Duplicatas");
    QuickRep1.definePapel(Papel::A4);
    QuickRep1.margens = QMarginsF(10, 10, 10, 10);
    QuickRep1.fontePadrao.setPointSizeF(9);

    const auto cfg = ConfiguracaoLoja().atual(ConexaoAtual());
    const QString empresa = cfg->texto(QStringLiteral("nmEmpresa"));
    // The full address prints in capitals, while the place of payment below is built from the same
    // city and state but keeps the case stored in the configuration.
    const QString endereco = (cfg->texto(QStringLiteral("dsEndereco")) + QStringLiteral(", ") + cfg->texto(QStringLiteral("dsBairro"))
                              + QStringLiteral(",  ") + cfg->texto(QStringLiteral("dsCidade")) + QStringLiteral(", ")
                              + cfg->texto(QStringLiteral("dsUF")))
                                 .toUpper();
    const QString praca = cfg->texto(QStringLiteral("dsCidade")) + QStringLiteral(", ") + cfg->texto(QStringLiteral("dsUF"));
    // The clock is read once, so the print time and the issue date on a bill come from the same
    // instant, even when the form is built around midnight.
    const QDateTime agora = zv::db::Relogio::agoraEstacao();

    // Boxes at the right are placed back from this usable width, so they follow a change of paper
    // or margins. The 138 of the band height does not: two bands take 276 of the 277 mm left on a
    // 297 mm page with margins of 10.
    const double l = QuickRep1.larguraUtil();
    // Two bills to an A4 page.
    Banda& b = QuickRep1.banda(TipoBanda::Detalhe, 138);
    b.nome = QStringLiteral("QRBand1");
    // The frame is half a unit shorter than the band, which leaves a gap between the borders of
    // two bills on a page.
    b.retangulo(0, 0, l, 137.5, 0.3);
    b.texto(3, 2, l - 6, 6, empresa).negrito().tamanhoFonte(12).chamado(QStringLiteral("QRLblEmpresa"));
    b.texto(3, 9, l - 60, 5, QStringLiteral("Endereço: ") + endereco).chamado(QStringLiteral("QRLblEndereco"));
    b.texto(l - 55, 9, 52, 5, QStringLiteral("Tel.: ") + cfg->texto(QStringLiteral("dsTelefone"))).chamado(QStringLiteral("QRLblTelefone"));
    b.texto(3, 15, 90, 5, QStringLiteral("Impressão ") + agora.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    b.texto(l - 55, 15, 52, 5, QStringLiteral("Emissão ") + agora.date().toString(QStringLiteral("dd/MM/yyyy")));
    b.linha(0, 21, l, 21);

    b.texto(3, 22.5, 80, 5, QStringLiteral("Informações da Fatura")).negrito();
    b.texto(3, 28, 25, 5, QStringLiteral("Fatura R$"));
    b.campo(28, 28, 35, 5, QStringLiteral("total")).comMascara(QStringLiteral("#,##0.00")).chamado(QStringLiteral("QRDBTotal"));
    b.texto(68, 28, 20, 5, QStringLiteral("Número"));
    b.campo(88, 28, 40, 5, QStringLiteral("dsLancamento")).chamado(QStringLiteral("QRDBLancamento"));

    b.texto(3, 35.5, 80, 5, QStringLiteral("Informações da Duplicata")).negrito();
    b.texto(3, 41, 25, 5, QStringLiteral("Duplicata R$"));
    b.campo(28, 41, 35, 5, QStringLiteral("vlValor")).comMascara(QStringLiteral("#,##0.00")).chamado(QStringLiteral("QRDBValor"));
    b.texto(68, 41, 20, 5, QStringLiteral("Nº Ordem"));
    b.campo(88, 41, 40, 5, QStringLiteral("dsDocumento")).chamado(QStringLiteral("QRDBDocumento"));
    b.texto(130, 41, 22, 5, QStringLiteral("Vencimento"));
    b.campo(152, 41, 30, 5, QStringLiteral("dtVencimento")).comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("QRDBVencimento"));
    // An observation as long as its column wraps in small print inside its box (five lines).
    b.texto(3, 47, 12, 5, QStringLiteral("Obs"));
    b.campo(15, 47.5, l - 18, 15, QStringLiteral("dsObservacao")).tamanhoFonte(6.5).chamado(QStringLiteral("QRDBObs")).quebraLinha = true;
    b.linha(0, 63, l, 63);

    // The debtor in five lines, each box as wide as the longest value of its column.
    b.texto(3, 65, 80, 5, QStringLiteral("Informações do Sacado")).negrito();
    // One caption and its value on the same line. The value begins where the caption ends and
    // takes what remains of the total width.
    struct Rotulo {
        const char* titulo;
        const char* nome;
        double x, y, rotulo, largura; // the caption's width, then the caption's and the value's together
    };
    const double fim = l - 3;
    // Widths are chosen so that neighbours do not meet. Complemento starts at 3 and is 75 wide, so
    // it ends at 78, before Bairro at 80; Município ends at 112, before UF at 114, which ends at
    // 132, before CEP at 134. Boxes that close a line end at `fim`.
    const Rotulo sacado[] = {{"Nome do Sacado:", "QRLblDevedor", 3, 70, 29, fim - 3},
                             {"Endereço:", "QRLblLogradouro", 3, 75, 29, fim - 3},
                             {"Complemento:", "QRLblComplemento", 3, 80, 29, 75},
                             {"Bairro:", "QRLblBairro", 80, 80, 15, fim - 80},
                             {"Município:", "QRLblCidade", 3, 85, 29, 109},
                             {"UF:", "QRLblUF", 114, 85, 8, 18},
                             {"CEP:", "QRLblCEP", 134, 85, 10, fim - 134},
                             {"CPF/CNPJ:", "QRLblCPF", 3, 90, 29, 75},
                             {"RG/IE:", "QRLblRG", 80, 90, 15, fim - 80}};
    for (const Rotulo& r : sacado) {
        b.texto(r.x, r.y, r.rotulo, 5, QString::fromUtf8(r.titulo)).negrito();
        // The value starts empty and gets only a name, by which preenche finds it later.
        b.texto(r.x + r.rotulo, r.y, r.largura - r.rotulo, 5, QString()).chamado(QString::fromLatin1(r.nome));
    }
    b.linha(0, 96, l, 96);
    b.texto(3, 98, 40, 5, QStringLiteral("Praça de Pagamento:")).negrito();
    b.texto(43, 98, l - 46, 5, praca).chamado(QStringLiteral("QRLblPraca"));
    b.texto(3, 104, 40, 5, QStringLiteral("Valor por Extenso")).negrito();
    b.campo(3, 109, l - 6, 9, QStringLiteral("Extenso")).chamado(QStringLiteral("QRMemoExtenso")).quebraLinha = true;
    b.linha(0, 119, l, 119);
    b.texto(3, 121, 60, 5, QStringLiteral("Data do Aceite"));
    b.texto(3, 127, 60, 5, QStringLiteral("Em ______/______/________"));
    b.linha(70, 131, 125, 131);
    b.texto(70, 132, 55, 5, QStringLiteral("Assinatura do Emitente")).centralizado();
    b.linha(130, 131, l - 3, 131);
    b.texto(130, 132, l - 133, 5, QStringLiteral("Assinatura do Sacado")).centralizado();
}

// Must run before Preview. The rows carry what differs from bill to bill, and the debtor goes
// straight into the band's text elements.
void TFormRelDuplicatas::preenche(const QList<zv::relfinanceiro::Duplicata>& duplicatas, const zv::relfinanceiro::DevedorDuplicata& d)
{
    Dados dados(Colunas);
    // The invoice box gets the launch's net total and the bill box the installment's balance. With
    // a total of 300.00 and 100.00 still open, the bill shows 300.00 and 100.00, and the amount in
    // words spells the 100.00.
    for (const auto& x : duplicatas)
        dados.acrescenta({x.total.paraDouble(), x.dsLancamento, x.valor.paraDouble(), x.dsDocumento, x.vencimento, x.observacao,
                          zv::receber::extensoDuplicata(x.valor)});
    QuickRep1.defineDados(dados);
    // The names here must match those in the constructor's table of captions, because each text is
    // delivered by looking its element up by name.
    const std::pair<const char*, QString> sacado[] = {{"QRLblDevedor", d.nome},      {"QRLblLogradouro", d.logradouro},
                                                      {"QRLblComplemento", d.complemento}, {"QRLblCidade", d.cidade},
                                                      {"QRLblBairro", d.bairro},     {"QRLblUF", d.uf},
                                                      {"QRLblCPF", zv::documento::formataCpfCnpj(d.cpf)}, {"QRLblRG", d.rgBoleto()},
                                                      {"QRLblCEP", d.cep}};
    for (const auto& [nome, texto] : sacado)
        QuickRep1.elemento(QString::fromLatin1(nome))->texto = texto;
}

bool TFormRelDuplicatas::Preview() { return QuickRep1.visualiza(this); }

#include "moc_FrmRelDuplicatas.cpp"
