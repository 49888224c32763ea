/*
 * Shows the receipt of a card payment in a read-only dialog, taking from the kept answer file only
 * the lines that carry receipt text.
 */
#include "sales/cartao/formComprovanteCartao.h"

#include "platform/tef/ArquivosTef.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::vendas {

QStringList TfrmComprovanteCartao::linhasComprovante(const QStringList& linhas)
{
    QStringList r;
    for (const QString& l : linhas) {
        const QString campo = l.left(3);
        // Other fields of the answer are data, not receipt text. The ten-character prefix and the
        // opening quote are skipped, so 029-000 = "ABC" yields ABC; a line padded to 48 is cut at
        // 40, before its closing quote.
        if (campo == QLatin1String("029") || campo == QLatin1String("713") || campo == QLatin1String("715")) {
            // The text between the quotes: a short line's closing quote is no part of the receipt.
            QString texto = l.mid(11, 40);
            if (texto.endsWith(QLatin1Char('"')))
                texto.chop(1);
            r << texto;
        }
    }
    return r;
}

TfrmComprovanteCartao::TfrmComprovanteCartao(QWidget* dono, const QString& nomeArquivoTexto) : QDialog(dono)
{
    setObjectName(QStringLiteral("frmComprovanteCartao"));
    setWindowTitle(QStringLiteral("Comprovante do pagamento"));
    // Closing only hides the dialog, so its creator or the parent must free it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* raiz = new QVBoxLayout(this);
    memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setReadOnly(true);
    QFont f(QStringLiteral("Courier New"));
    // If Courier New isn't installed, the hint asks for another fixed-width font, which keeps the
    // receipt columns aligned.
    f.setStyleHint(QFont::Monospace);
    memo->setFont(f);
    memo->setPlainText(linhasComprovante(zv::tef::leLinhas(nomeArquivoTexto)).join(QLatin1Char('\n')));
    raiz->addWidget(memo);
    btnNao = new QPushButton(QStringLiteral("Fechar"), this);
    btnNao->setObjectName(QStringLiteral("btnNao"));
    btnNao->setDefault(true);
    auto* linha = new QHBoxLayout;
    linha->addStretch();
    linha->addWidget(btnNao);
    raiz->addLayout(linha);
    connect(btnNao, &QPushButton::clicked, this, &QDialog::close);
    resize(420, 420);
}

} // namespace zv::vendas

#include "moc_formComprovanteCartao.cpp"
