#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace zv::vendas {

// "Comprovante do pagamento": the receipt lines of a terminal card's kept answer (fields 029, 713
// and 715, their text after the field prefix and the opening quote).
class TfrmComprovanteCartao : public QDialog {
    Q_OBJECT
public:
    TfrmComprovanteCartao(QWidget* dono, const QString& nomeArquivoTexto);

    QPlainTextEdit* memo;
    QPushButton* btnNao;

    // The receipt lines of an answer's lines.
    static QStringList linhasComprovante(const QStringList& linhas);
};

} // namespace zv::vendas
