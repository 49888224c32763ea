#pragma once
#include "domain/caixa/Banco.h"
#include "slips/retorno/RetornoBancario.h"

#include <QWidget>
#include <functional>
#include <optional>

class QComboBox;
class QPushButton;
class QTableWidget;

// The "Retorno" page of the slip-pack screen: the return bank box, the file chosen with
// "Localizar Arquivo", its records in SgRetorno (stored in Retorno when new, the connection's
// scratch table holding the last load), the occurrence filter and order, the jump to the
// receivables screen and the print.
class TPaginaRetorno : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaRetorno(QWidget* parent = nullptr);

    // Reads a return file of the bank's layout (the slip engine); throws zv::Erro.
    using LeitorRetorno = std::function<QList<zv::boletos::TituloRetorno>(const TBanco& banco, const QString& arquivo)>;
    LeitorRetorno leRetorno;
    // The file dialog of "Localizar Arquivo"; tests replace it.
    static std::function<QString(QWidget* pai)>& escolheArquivo();

    QComboBox* CbxBancoRetorno;
    QPushButton* BitBtn1;
    QComboBox* CbxFiltroTipoRetorno;
    QComboBox* CbxOrdenar;
    QTableWidget* SgRetorno;
    QPushButton* BtnImprimirRetorno;

    // Fills the bank box ("name | number | agency | account" items).
    void defineBancos(const QStringList& itens);
    // Loads the account of the box's text (none when field 2 is empty).
    void CbxBancoRetornoChange();
    const std::optional<TBanco>& bancoRetorno() const { return m_banco; }
    const QString& ultimoArquivo() const { return m_arquivo; }

    void BitBtn1Click();
    void CarregaRetornoBancario(const QString& arquivo);
    void AtualizaSituacaoPagamento();
    void SgRetornoDblClick();
    void BtnImprimirRetornoClick();
    void reiniciaFiltro() { m_indiceFiltro = 0; }
    const QList<zv::boletos::LinhaRetorno>& linhas() const { return m_linhas; }

Q_SIGNALS:
    // The bank box lost the focus: the screen saves the workstation's choices.
    void bancoDeixado();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void CbxFiltroTipoRetornoChange();
    void preencheGrade();

    std::optional<TBanco> m_banco;
    QString m_arquivo;
    int m_indiceFiltro = 0;
    QList<zv::boletos::LinhaRetorno> m_linhas;
    bool m_carregando = false;
};
