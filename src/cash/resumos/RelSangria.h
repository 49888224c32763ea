#pragma once
#include "frame/forms/MdRel.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>

namespace zv::caixa {

// The withdrawals ("Sangria", "Sangria Zivavideze") or the supplies ("Suprimento",
// "Suprimento Zivavideze") of the tills in a period.
enum class ListaCofre { Sangrias, Suprimentos };

struct LinhaSangria {
    QDate data;
    QString lancamento;
    QString caixa;  // the name of the row's person
    QString motivo; // the first 50 characters of the launch's note
    zv::Currency valor;
};

// The rows of launches still valid (status "N"), in the text order of the launch number.
QList<LinhaSangria> leListaCofre(const QSqlDatabase& db, ListaCofre lista, const QDate& inicio, const QDate& fim);

// "Imprimir Sangrias" / "Imprimir Suprimentos": the print right (tag 834 "I"), the rows, a word
// when there is none, then the preview.
void imprimeListaCofre(QWidget* pai, ListaCofre lista, const QDate& inicio, const QDate& fim);

} // namespace zv::caixa

// "Relatório das sangrias" / "Relatório dos suprimentos": date, launch, till, reason and value, with
// the net total.
class TFrmRelSangria : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRelSangria(zv::caixa::ListaCofre lista, const QDate& inicio, const QDate& fim,
                   const QList<zv::caixa::LinhaSangria>& linhas, QWidget* parent = nullptr);

    zv::rel::Elemento* QRLblPeriodo;
};
