#pragma once
#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QLabel;
class QWidget;

// Refused passwords typed to unlock something (a supervisor release, the technician's password),
// and the wait they impose. Refusals are counted for the whole program run until one is accepted.
// From the allowed number on (Quillon.ini [Seguranca] TentativasLiberacao, 3 when missing or not a
// positive number), each refusal makes the user wait: `atraso(n)` milliseconds for the n-th refusal
// at or past that number. Each guarded password keeps its own count.
class TLimiteTentativas {
public:
    using Atraso = std::function<int(int excedente)>;

    // Counts a refusal; answers the wait it starts in milliseconds (0 below the limit).
    qint64 recusa();
    // An accepted password forgets the refusals and any wait running.
    void aceita() { zera(); }
    void zera();
    int recusas() const { return m_recusas; }
    // Whether a wait runs, and the milliseconds left of it (0 when none).
    bool emEspera() const { return !m_espera.hasExpired(); }
    qint64 restante() const { return emEspera() ? m_espera.remainingTime() : 0; }

    // Replaces the wait rule (tests); an empty function puts atrasoPadrao back.
    void defineAtraso(Atraso atraso) { m_atraso = std::move(atraso); }

    static int tentativasPermitidas();
    // 15 s for the first, doubling with each further refusal, at most 10 min.
    static int atrasoPadrao(int excedente);

private:
    int m_recusas = 0;
    QDeadlineTimer m_espera;
    Atraso m_atraso;
};

// Shows a limiter's wait on password boxes: while it runs the boxes are emptied and disabled and
// each label says how long to wait; when it ends the boxes are enabled, the labels cleared and
// `aoTerminar` runs. Owned by the screen (its parent).
class TEsperaTentativas : public QObject {
    Q_OBJECT
public:
    TEsperaTentativas(TLimiteTentativas& limite, QList<QWidget*> campos, QList<QLabel*> avisos, QObject* pai);

    // Shows the wait running now, if any (after a refusal, or one left by an earlier screen).
    void acompanha();
    bool aguardando() const { return m_aguardando; }
    std::function<void()> aoTerminar;

private:
    void fim();

    TLimiteTentativas& m_limite;
    QList<QPointer<QWidget>> m_campos;
    QList<QPointer<QLabel>> m_avisos;
    bool m_aguardando = false;
};
