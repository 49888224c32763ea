#pragma once
#include "dialogs/busca/DescricaoSelecao.h"

#include <QDialog>
#include <QList>
#include <QString>

class ListaMarcavel;
class QKeyEvent;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;

// The shared frame of the multi-selection dialogs: a check list `CheckListBox1` whose first item
// checks or unchecks every item, one item per record reading "name + 80 blanks + | + code", and
// the buttons `BtnConfirmar` and `btnSair`. The dialog's own result is written only by its two
// buttons (Esc presses the leaving one). A dialog frees itself when it closes.
class TFormSeleciona : public QDialog {
    Q_OBJECT
public:
    using Registro = RegistroSelecao;

    ~TFormSeleciona() override;

    ListaMarcavel* CheckListBox1;
    QPushButton* BtnConfirmar;
    QPushButton* btnSair;

    // The codes of the checked record items, in list order.
    QList<int> codigosMarcados() const;
    // The item text of a record, and the code read back from one: the field after the LAST "|",
    // so a name holding "|" keeps its code.
    static QString textoItem(const Registro& r);
    static int codigoDoItem(const QString& item);

protected:
    TFormSeleciona(QWidget* pai, const QString& titulo, const QString& primeiroItem, const QString& textoSair);

    // Clears the list and fills it: the all-or-nothing item, then one item per record; the records
    // whose code is among `marcados` start checked, and the first item too when every record is.
    void Preenche(const QList<Registro>& registros, const QList<int>& marcados);
    // "Confirmar": writes the result for the checked codes (none when the list is empty).
    virtual void Confirma(const QList<int>& codigos) = 0;
    // "Cancelar"/"Sair": writes the dialog's result for leaving.
    virtual void Sai() = 0;

    // Where a dialog adds its own controls above the buttons (an empty layout).
    QVBoxLayout* areaExtra() const { return m_extra; }

    // Esc presses the leaving button.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void ItemAlterado(QListWidgetItem* item);

    QString m_primeiroItem;
    QVBoxLayout* m_extra;
    bool m_preenchendo = false;
};
